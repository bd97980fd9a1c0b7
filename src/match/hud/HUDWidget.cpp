/*
 * Display sets the object's active state and widgetActive together, and OnDestroy removes the
 * widget from the registry so that its kind can be taken again.
 */
#include "match/hud/HUDWidget.h"

#include "engine/scene/Object.h"
#include "match/hud/HUDWidgetManager.h"

namespace morvale
{

void HUDWidget::Display(bool a_value)
{
    GetObject().SetActive(a_value);
    widgetActive = a_value;
}

void HUDWidget::OnDestroy()
{
    if (HUDWidgetManager* manager = HUDWidgetManager::Current())
        manager->UnregisterWidget(type(), *this);
}

void HUDWidget::Describe(engine::Class<HUDWidget>& a_class)
{
    a_class.Field("widgetActive", &HUDWidget::widgetActive).Operation("Display", &HUDWidget::Display);
}

} // namespace morvale
