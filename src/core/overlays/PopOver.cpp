/*
 * Opens a bubble on a click and closes it when the number of pressed pointers falls to zero, which
 * Update detects by comparing with the previous count.
 */
#include "core/overlays/PopOver.h"

#include "engine/scene/Object.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace morvale
{

void PopOver::Describe(engine::Class<PopOver>& a_class)
{
    a_class.Operation("PopOverClick", &PopOver::PopOverClick);
}

int PopOver::TouchCount()
{
    if (!engine::UISystem::Exists())
        return 0;
    const auto& pointers = engine::UISystem::Get().Pointers();
    return static_cast<int>(
        std::count_if(pointers.begin(), pointers.end(), [](const auto& a_pointer) { return a_pointer.pressed; }));
}

void PopOver::PopOverClick()
{
    if (m_isPopOverActive)
        return;
    GetObject().SetActive(true);
    m_isPopOverActive = true;
}

void PopOver::Update()
{
    const int touches = TouchCount();
    // Only the change to zero closes the bubble: going from 2 touches to 1 keeps it open, and 1 to
    // 0 closes it.
    if (touches == 0 && m_lastTouchCount != 0)
    {
        GetObject().SetActive(false);
        m_isPopOverActive = false;
    }
    m_lastTouchCount = touches;
}

} // namespace morvale
