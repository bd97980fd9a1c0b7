#pragma once

#include "core/ui/UIPanel.h"

namespace morvale
{

class CoreWebView;

/// The news: a framed page over the menus, shown in the web view of its host. Opening and closing the pop-up shows and
/// hides the view with it.
class NewsPopupPanel : public UIPanel
{
public:
    /// May be absent: the pop-up then shows only its frame.
    engine::Ref<CoreWebView> webView;

    void OnDisplay() override;
    void OnHide() override;
    /// Hides the pop-up. Bound to its close button.
    void Close();

    static void Describe(engine::Class<NewsPopupPanel>& a_class);
};

/// Opens the news pop-up. Put on a button of another panel (the main menu), whose bindings reach only its own tree.
class NewsButton : public engine::Component
{
public:
    void OpenNews();

    static void Describe(engine::Class<NewsButton>& a_class);
};

} // namespace morvale
