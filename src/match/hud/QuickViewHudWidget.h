#pragma once

#include "match/hud/HUDWidget.h"

#include <cstdint>
#include <vector>

namespace morvale
{

/// A button that jumps the camera to the next entity of a list the terrain keeps, wrapping round. The first press
/// shows the list's second entry (the first when it has one entry).
class QuickViewHudWidget : public HUDWidget
{
public:
    /// Bound to the widget's button.
    void JumpToNextEntity();
    int32_t curIndex() const { return m_curIndex; }

protected:
    /// Empty without a terrain.
    virtual const std::vector<uint32_t>* EntityIds() const = 0;

private:
    int32_t m_curIndex = 0;
};

/// Jumps between the entities the player has to defend.
class QuickDefenseViewHudWidget : public QuickViewHudWidget
{
public:
    EHudWidgetType type() const override { return EHudWidgetType::QuickDefenseView; }

    static void Describe(engine::Class<QuickDefenseViewHudWidget>& a_class);

protected:
    const std::vector<uint32_t>* EntityIds() const override;
};

/// Jumps between the entities the player has to attack.
class QuickAttackViewHudWidget : public QuickViewHudWidget
{
public:
    EHudWidgetType type() const override { return EHudWidgetType::QuickAttackView; }

    static void Describe(engine::Class<QuickAttackViewHudWidget>& a_class);

protected:
    const std::vector<uint32_t>* EntityIds() const override;
};

} // namespace morvale
