#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// A small bubble that a control opens, and that closes when the last finger leaves the screen. It sits on the
/// bubble's own object, which starts inactive.
class PopOver : public engine::Component
{
public:
    bool IsPopOverActive() const { return m_isPopOverActive; }

    /// Bound to the control that opens the bubble.
    void PopOverClick();

    void Update() override;

    static void Describe(engine::Class<PopOver>& a_class);

private:
    static int TouchCount();

    bool m_isPopOverActive = false;
    int32_t m_lastTouchCount = 0;
};

} // namespace morvale
