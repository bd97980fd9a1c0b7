/*
 * The pop-up is opened and closed by name through the UI manager: NewsButton asks for it from
 * another panel, and Close asks for it to be hidden. The display and hide hooks then switch the
 * web view along with the panel.
 */
#include "menus/news/NewsPopupPanel.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "menus/news/CoreWebView.h"

namespace morvale
{

namespace
{
constexpr const char* PANEL_NAME = "NewsPopupPanel";
}

void NewsPopupPanel::Describe(engine::Class<NewsPopupPanel>& a_class)
{
    a_class.Field("webView", &NewsPopupPanel::webView).Operation("Close", &NewsPopupPanel::Close);
}

void NewsPopupPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    // Panels loaded after this one would cover the pop-up.
    GetTransform().SetAsLastSibling();
    // The base hook and the raise above the siblings come first, so the view appears with the
    // panel already in front.
    if (CoreWebView* host = webView.Get())
        host->SetVisibility(true);
}

void NewsPopupPanel::OnHide()
{
    UIPanel::OnHide();
    if (CoreWebView* host = webView.Get())
        host->SetVisibility(false);
}

void NewsPopupPanel::Close()
{
    if (UIManager* panels = Core::Instance().uiManager.get())
        panels->HidePanel(PANEL_NAME);
}

void NewsButton::Describe(engine::Class<NewsButton>& a_class)
{
    a_class.Operation("OpenNews", &NewsButton::OpenNews);
}

void NewsButton::OpenNews()
{
    if (UIManager* panels = Core::Instance().uiManager.get())
        panels->DisplayPanel(PANEL_NAME);
}

} // namespace morvale
