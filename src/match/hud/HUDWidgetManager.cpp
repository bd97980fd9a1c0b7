/*
 * Keeps one widget for each kind and passes show and hide requests on to it. Registration hides
 * the widget, DisplayWidget later switches it and announces the change, and lookups return null
 * for a kind that is absent or whose widget is gone.
 */
#include "match/hud/HUDWidgetManager.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "net/NetworkManager.h"

#include <stdexcept>

namespace morvale
{

HUDWidgetManager& HUDWidgetManager::Instance()
{
    HUDWidgetManager* manager = Current();
    if (manager == nullptr)
    {
        throw std::runtime_error("Missing HUDWidgetManager");
    }
    return *manager;
}

HUDWidgetManager* HUDWidgetManager::Current()
{
    return Core::Instance().hudWidgetManager.get();
}

HUDWidgetManager::HUDWidgetManager()
    : serverTime(
          []() -> uint64_t
          {
              // Looked up at each call, so the registry can be built before the network manager
              // exists.
              NetworkManager* network = Core::Instance().networkManager.get();
              return network != nullptr ? network->ServerTime() : 0;
          })
{
}

bool HUDWidgetManager::RegisterWidget(EHudWidgetType a_type, HUDWidget& a_widget)
{
    auto found = m_loadedWidgets.find(a_type);
    // A dead entry (its object already gone) no longer holds the kind.
    if (found != m_loadedWidgets.end() && found->second)
    {
        return false;
    }
    m_loadedWidgets[a_type] = &a_widget;
    a_widget.Display(false);
    return true;
}

void HUDWidgetManager::UnregisterWidget(EHudWidgetType a_type, const HUDWidget& a_widget)
{
    // The address is compared because a widget refused as a duplicate also unregisters when it
    // goes away, and must not remove the one that holds the kind.
    auto found = m_loadedWidgets.find(a_type);
    if (found != m_loadedWidgets.end() && found->second.Get() == &a_widget)
    {
        m_loadedWidgets.erase(found);
    }
}

void HUDWidgetManager::UnregisterAllWidget()
{
    m_loadedWidgets.clear();
}

HUDWidget* HUDWidgetManager::GetWidget(EHudWidgetType a_type) const
{
    auto found = m_loadedWidgets.find(a_type);
    return found != m_loadedWidgets.end() ? found->second.Get() : nullptr;
}

bool HUDWidgetManager::IsWidgetActive(EHudWidgetType a_type) const
{
    HUDWidget* widget = GetWidget(a_type);
    return widget != nullptr && widget->widgetActive;
}

void HUDWidgetManager::DisplayWidget(EHudWidgetType a_type, bool a_value)
{
    if (HUDWidget* widget = GetWidget(a_type))
    {
        widget->Display(a_value);
    }
    // Fired after Display, so that listeners see the new state.
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        events->FireEvent("UpdateHudWidgetLayout");
    }
}

} // namespace morvale
