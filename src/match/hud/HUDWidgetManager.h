#pragma once

#include "match/hud/HUDWidget.h"

#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <map>

namespace morvale
{

/// The registry of the HUD widgets by kind, at most one widget a kind. The server's messages reach the widgets only
/// through it, so a message for a kind nobody registered changes nothing. Main thread only.
class HUDWidgetManager
{
public:
    /// The core's registry; throws while the core has none (before its start-up step, or after shut-down).
    static HUDWidgetManager& Instance();
    /// The core's registry, or none: for a widget or panel going away, which has nothing to undo without it.
    static HUDWidgetManager* Current();

    /// Server time in milliseconds as the widgets read it; by default the network manager's synchronised clock, 0
    /// without one.
    std::function<uint64_t()> serverTime;

    HUDWidgetManager();

    /// False, and nothing changes, when the kind is taken; else stores the widget and hides it.
    bool RegisterWidget(EHudWidgetType a_type, HUDWidget& a_widget);
    /// Only when this very widget is registered under the kind.
    void UnregisterWidget(EHudWidgetType a_type, const HUDWidget& a_widget);
    void UnregisterAllWidget();

    HUDWidget* GetWidget(EHudWidgetType a_type) const;
    /// The widget registered under a kind is always of that kind's class.
    template <class T>
    T* GetWidget(EHudWidgetType a_type) const
    {
        return static_cast<T*>(GetWidget(a_type));
    }
    bool IsWidgetActive(EHudWidgetType a_type) const;
    /// Shows or hides the registered widget, if any, then fires "UpdateHudWidgetLayout" in every case.
    void DisplayWidget(EHudWidgetType a_type, bool a_value);

    uint64_t ServerTime() const { return serverTime ? serverTime() : 0; }

private:
    std::map<EHudWidgetType, engine::Ref<HUDWidget>> m_loadedWidgets;
};

} // namespace morvale
