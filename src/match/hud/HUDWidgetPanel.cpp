/*
 * Registers its widgets while the panel is loaded and listens for layout changes while it is
 * displayed. OnUnload undoes OnLoad, and OnHide undoes OnDisplay, so each pair has to be kept in
 * step.
 */
#include "match/hud/HUDWidgetPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/hud/ScoreHudWidget.h"
#include "match/hud/WaveHudWidget.h"

namespace morvale
{

void HUDWidgetPanel::OnLoad()
{
    UIPanel::OnLoad();
    for (const engine::Ref<HUDWidget>& widget : hudWidgets)
    {
        if (widget)
        {
            // The result is ignored: a second widget of a kind stays unregistered, and it is not
            // hidden by the registry either.
            HUDWidgetManager::Instance().RegisterWidget(widget->type(), *widget);
        }
    }
}

void HUDWidgetPanel::OnUnload()
{
    UIPanel::OnUnload();
    // Current is used here because Instance throws when the registry is already gone, as it may be
    // at shut-down.
    HUDWidgetManager* manager = HUDWidgetManager::Current();
    for (const engine::Ref<HUDWidget>& widget : hudWidgets)
    {
        if (widget && manager != nullptr)
        {
            manager->UnregisterWidget(widget->type(), *widget);
        }
    }
}

void HUDWidgetPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        events->RegisterEvent("UpdateHudWidgetLayout", this, &HUDWidgetPanel::UpdateHudWidgetLayout);
    }
}

void HUDWidgetPanel::OnHide()
{
    UIPanel::OnHide();
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        // Names the same event, object and method as the registration in OnDisplay.
        events->UnregisterEvent("UpdateHudWidgetLayout", this, &HUDWidgetPanel::UpdateHudWidgetLayout);
    }
}

void HUDWidgetPanel::UpdateHudWidgetLayout() {}

void HUDWidgetPanel::Describe(engine::Class<HUDWidgetPanel>& a_class)
{
    a_class.Field("hudWidgets", &HUDWidgetPanel::hudWidgets)
        .Field("circleScore", &HUDWidgetPanel::circleScore)
        .Field("lineScore", &HUDWidgetPanel::lineScore)
        .Field("waveWidget", &HUDWidgetPanel::waveWidget)
        .Field("waveSprites", &HUDWidgetPanel::waveSprites)
        .Operation("UpdateHudWidgetLayout", &HUDWidgetPanel::UpdateHudWidgetLayout);
}

} // namespace morvale
