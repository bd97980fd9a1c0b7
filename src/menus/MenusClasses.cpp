/*
 * Ties the front-end menu classes to the text names they are registered under, in one function
 * made of independent calls. Each call gives the class, the base it is registered with and its
 * name. The base follows the role: AbstractState for the states, UIPanel for the panels, and
 * Component for the rows, buttons and other parts that sit on objects inside them.
 */
#include "menus/MenusClasses.h"

#include "core/ui/UIPanel.h"
#include "engine/scene/Class.h"
// Reference fields of the described classes resolve through Object.
#include "core/loc/LocalizedText.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "menus/chat/QGLines.h"
#include "menus/chat/QGPanel.h"
#include "menus/clans/ClanInfoDisplayer.h"
#include "menus/clans/ClanInfoPopupPanel.h"
#include "menus/clans/ClanInfoSubTab.h"
#include "menus/clans/ClanTabPanel.h"
#include "menus/clans/ClanTabState.h"
#include "menus/clans/EditClanSubTab.h"
#include "menus/clans/ListClanSubTab.h"
#include "menus/clans/PlayerInfoPopupPanel.h"
#include "menus/faction/FactionLink.h"
#include "menus/faction/PokemapPanel.h"
#include "menus/faction/PokemapTabState.h"
#include "menus/login/BugReportPanel.h"
#include "menus/login/LoginState.h"
#include "menus/login/Spinner.h"
#include "menus/login/StartPanel.h"
#include "menus/login/VersionPanel.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/mainmenu/MainMenuTabState.h"
#include "menus/navbar/NavBarButton.h"
#include "menus/navbar/NavBarPanel.h"
#include "menus/news/CoreWebView.h"
#include "menus/news/NewsPopupPanel.h"
#include "menus/options/OptionsPanel.h"
#include "menus/options/PanelSwitch.h"
#include "menus/profile/AccountPopupPanel.h"
#include "menus/profile/AvatarItems.h"
#include "menus/profile/PlayerEditPopupPanel.h"
#include "menus/shop/ShopTabState.h"

namespace morvale
{

// The name is a literal separate from the C++ identifier, so renaming a class leaves its
// registered name as it was until the literal is edited too. A new menu class needs its header
// included above and a line here.
void RegisterMenusClasses()
{
    using engine::Component;
    using engine::Register;
    Register<LoginState, AbstractState>("LoginState");
    Register<StartPanel, UIPanel>("StartPanel");
    Register<VersionPanel, UIPanel>("VersionPanel");
    Register<BugReportPanel, UIPanel>("BugReportPanel");
    Register<Spinner, Component>("Spinner");
    Register<MainMenuTabState, AbstractState>("MainMenuTabState");
    Register<MainMenuTabPanel, UIPanel>("MainMenuTabPanel");
    Register<MainMenuMatchItem, Component>("MainMenuMatchItem");
    Register<NavBarPanel, UIPanel>("NavBarPanel");
    Register<NavBarButton, Component>("NavBarButton");
    Register<PokemapTabState, AbstractState>("PokemapTabState");
    Register<PokemapPanel, UIPanel>("PokemapPanel");
    Register<FactionLink, Component>("FactionLink");
    // Registered with UIPanel because it overrides the panel's OnDisplay and OnHide and closes
    // itself through the UI manager. The four classes after it are parts found on objects within
    // the panel, hence Component.
    Register<QGPanel, UIPanel>("QGPanel");
    Register<ChanLine, Component>("ChanLine");
    Register<QGButtonLine, Component>("QGButtonLine");
    Register<QGButton, Component>("QGButton");
    Register<QGInfoLine, Component>("QGInfoLine");
    Register<NewsPopupPanel, UIPanel>("NewsPopupPanel");
    Register<NewsButton, Component>("NewsButton");
    Register<CoreWebView, Component>("CoreWebView");
    Register<PlayerEditPopupPanel, UIPanel>("PlayerEditPopupPanel");
    Register<AccountPopupPanel, UIPanel>("AccountPopupPanel");
    Register<AvatarPortraitItem, Component>("AvatarPortraitItem");
    Register<AvatarFrameItem, Component>("AvatarFrameItem");
    Register<OptionsPanel, UIPanel>("OptionsPanel");
    Register<PanelSwitch, Component>("PanelSwitch");
    Register<ShopTabState, AbstractState>("ShopTabState");
    // Has no include of its own in the list above; its declaration arrives through another menu
    // header.
    Register<ShopTabPanel, UIPanel>("ShopTabPanel");
    Register<ClanTabState, AbstractState>("ClanTabState");
    Register<ClanTabPanel, UIPanel>("ClanTabPanel");
    Register<EditClanSubTab, Component>("EditClanSubTab");
    Register<ListClanSubTab, Component>("ListClanSubTab");
    Register<ClanItem, Component>("ClanItem");
    Register<ClanInfoSubTab, Component>("ClanInfoSubTab");
    // This view and the row class below refer to each other: the view copies its rows from a
    // ClanMemberItem template, and each row passes its click back to a ClanInfoDisplayer.
    Register<ClanInfoDisplayer, Component>("ClanInfoDisplayer");
    Register<ClanMemberItem, Component>("ClanMemberItem");
    Register<ClanInfoPopupPanel, UIPanel>("ClanInfoPopupPanel");
    // ClanInfoDisplayer::MEMBER_POPUP spells the same text when it asks the UI manager for this
    // panel.
    Register<PlayerInfoPopupPanel, UIPanel>("PlayerInfoPopupPanel");
}

} // namespace morvale
