#pragma once

#include "engine/scene/Class.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace morvale
{

/// The kind of an optional HUD widget; the game server names widgets by it.
enum class EHudWidgetType : int32_t
{
    None = 0,
    QuickDefenseView = 1,
    QuickAttackView = 2,
    Score = 3,
    NextWave = 4,
    Timer = 5,
};

/// Base of the HUD widgets that the game server switches on and feeds. A widget is reached by its kind through the
/// widget manager, and leaves it when its object is destroyed.
class HUDWidget : public engine::Component
{
public:
    /// The last value given to Display.
    bool widgetActive = false;

    virtual EHudWidgetType type() const { return EHudWidgetType::None; }
    /// Shows or hides the widget's object.
    virtual void Display(bool a_value);

    void OnDestroy() override;

    static void Describe(engine::Class<HUDWidget>& a_class);
};

} // namespace morvale
