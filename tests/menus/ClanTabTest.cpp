// The clan tab of the booted client, driven by touches and by the home server's clan answers.
#include "ClanFixture.h"
#include "core/widgets/Tab.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "menus/clans/ClanInfoDisplayer.h"
#include "menus/clans/ClanInfoSubTab.h"
#include "menus/clans/EditClanSubTab.h"
#include "menus/clans/ListClanSubTab.h"
#include "protocol/records/ClientMessages.h"

namespace morvale::testing
{
namespace
{

// Walks the tab through its three pages: the search list, the create and settings form, and the
// own clan. Touches change the page or send a request, answers given to Receive move the tab on,
// and CurrentTab tells which page is up.
class ClanTabTest : public ClanFixture
{
protected:
    ListClanSubTab& list() { return *tab().listClanSubTab; }
    EditClanSubTab& edit() { return *tab().editClanSubTab; }
    ClanInfoSubTab& own() { return *tab().yourClanInfoSubTab; }

    // The defaults of one member and level 1 serve tests that look at names alone. Both numbers
    // are bytes, so callers with larger integers must cast.
    static stc_GetClansSuccess::Clan Found(std::string a_guid, std::string a_name, uint8_t a_members = 1,
                                           uint8_t a_average = 1)
    {
        stc_GetClansSuccess::Clan clan;
        clan.guid = std::move(a_guid);
        clan.name = std::move(a_name);
        clan.memberCount = a_members;
        clan.averageLevel = a_average;
        return clan;
    }

    void Answer(std::vector<stc_GetClansSuccess::Clan> a_clans)
    {
        stc_GetClansSuccess answer;
        answer.clans = std::move(a_clans);
        Receive(answer);
    }

    /// The shown rows' names, in order.
    std::vector<std::string> ShownRows()
    {
        // The list keeps surplus rows and switches them off, so counting Items() would include
        // leftovers of an earlier, longer answer. Filtering by ActiveSelf leaves the rows of the
        // current one.
        std::vector<std::string> names;
        for (const auto& row : list().Items())
            if (row && row->GetObject().ActiveSelf())
                names.push_back(row->clanName->text);
        return names;
    }

    bool Shown(const engine::Component& a_component) { return a_component.GetObject().ActiveInHierarchy(); }
};

TEST_F(ClanTabTest, APlayerWithoutAClanOpensOnTheSearchAndItsFirstQuery)
{
    Boot();
    OpenClanTab();
    EXPECT_TRUE(Panel<NavBarPanel>("NavBarPanel").clanSelectionImage->ActiveSelf());
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::ListClan);
    EXPECT_EQ(tab().yourClanText->text, "Create clan");
    EXPECT_EQ(tab().tabGroup->CurrentTab(), tab().listClanTab.Get());
    EXPECT_TRUE(list().loadingCircle->ActiveSelf());

    // Opening the tab sends this query without a touch on the search button. Filters left alone go
    // out as empty text or -1, and the page asks for 25 clans from the first.
    const cts_GetClans query = AwaitReceived<cts_GetClans>(1).at(0);
    EXPECT_EQ(query.name, "");
    EXPECT_EQ(query.localization, "");
    EXPECT_EQ(query.minLevel, -1);
    EXPECT_EQ(query.minMemberCount, -1);
    EXPECT_EQ(query.averageLevel, -1);
    EXPECT_EQ(query.isFull, -1);
    EXPECT_EQ(query.isPrivate, -1);
    EXPECT_EQ(query.firstIndex, 0);
    EXPECT_EQ(query.clanCount, 25);

    // Filters set: a region, a name and the two minimums, truncated.
    list().regionDropdown->SetValue(2);
    list().clanNameInputField->SetText("wolf");
    list().levelMinSlider->SetValue(12);
    list().membersMinSlider->SetValue(3);
    Tap(Find(tab(), "Sheet/ListClan/Filters/Search"));
    // The second query already carries every filter, so setting them one after another sent
    // nothing; the touch on the search button did.
    const cts_GetClans filtered = AwaitReceived<cts_GetClans>(2).at(1);
    EXPECT_EQ(filtered.name, "wolf");
    EXPECT_EQ(filtered.localization, "NA");
    EXPECT_EQ(filtered.minLevel, 12);
    EXPECT_EQ(filtered.minMemberCount, 3);

    list().regionDropdown->Show();
    Screenshot("clan-list-region");
    // The open list was wanted for the picture alone and is folded again before the next touch.
    list().regionDropdown->Hide();

    Tap(Find(tab(), "Tabs/YourClan"));
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::EditClan);
    EXPECT_EQ(tab().tabGroup->CurrentTab(), tab().yourClanTab.Get());
    // One form serves two uses. Without a clan it offers the name row and Create, and keeps Save
    // and Back, which belong to changing an existing clan, switched off.
    EXPECT_TRUE(Find(tab(), "Sheet/EditClan/Create").ActiveSelf());
    EXPECT_TRUE(Find(tab(), "Sheet/EditClan/Rows/NameRow").ActiveSelf());
    EXPECT_FALSE(Find(tab(), "Sheet/EditClan/Save").ActiveSelf());
    EXPECT_FALSE(Find(tab(), "Sheet/EditClan/Back").ActiveSelf());
    edit().regionDropdown->Show();
    Screenshot("clan-create-form");
    edit().regionDropdown->Hide();
}

TEST_F(ClanTabTest, ANameOfFourCharactersCreatesTheClanAndTheAnswerTurnsToIt)
{
    Boot();
    OpenClanTab();
    Tap(Find(tab(), "Tabs/YourClan"));

    edit().clanNameInputField->SetText("Éla");
    Tap(Find(tab(), "Sheet/EditClan/Create"));
    // Gives a request sent by mistake time to reach the service, so that the empty list below
    // means something.
    Settle();
    EXPECT_TRUE(service.Received<cts_CreateClan>().empty()) << "three characters in four bytes: wait";
    ASSERT_TRUE(popup().IsPopUpShown());
    EXPECT_EQ(popup().title->text, "Erreur !");
    EXPECT_EQ(popup().message->text, "Your Clan name must be at least 4 characters");
    popup().PopupAction(PopUpPanel::EResponse::Close);
    EXPECT_EQ(service.Received<cts_CreateClan>().size(), 0u);

    edit().clanNameInputField->SetText("Élan");
    edit().levelMinSlider->SetValue(7);
    edit().regionDropdown->SetValue(3);
    edit().privateToggle->SetIsOn(true);
    Tap(Find(tab(), "Sheet/EditClan/Create"));
    // The loading sign stays on until the service answers, and a refusal has to take it off again,
    // or the form would look busy for good.
    EXPECT_TRUE(edit().loadingObject->ActiveSelf());
    const cts_CreateClan sent = AwaitReceived<cts_CreateClan>(1).at(0);
    // The accented letter takes two bytes in UTF-8 but becomes a single question mark, so the name
    // keeps its length of four characters.
    EXPECT_EQ(sent.name, "?lan") << "the wire carries ASCII";
    EXPECT_EQ(sent.minLevel, 7);
    EXPECT_EQ(sent.localization, "AS");
    EXPECT_TRUE(sent.isPrivate);
    EXPECT_EQ(sent.blazon, "");
    EXPECT_EQ(sent.creatorGuid, player().playerGuid());

    Receive(Record<stc_ClanRequestFailure>([](auto& a_r) { a_r.errorId = 1; }));
    EXPECT_FALSE(edit().loadingObject->ActiveSelf());
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::EditClan) << "a refusal leaves the form";

    // Requests made before the clan existed are left out of the count, so the wait below ends on
    // the one that the creation causes.
    const size_t asked = service.Received<cts_GetClanInfo>().size();
    Receive(Record<stc_CreateClanSuccess>([](auto& a_r) { a_r.clanGuid = "mine"; }));
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::YourClan);
    EXPECT_TRUE(own().loadingObject->ActiveSelf());
    // The success carries just the guid, so the own-clan page opens loading and asks for the rest.
    EXPECT_EQ(AwaitReceived<cts_GetClanInfo>(asked + 1).back().clanGuid, "mine");
}

TEST_F(ClanTabTest, SearchAnswersReuseRowsHideTheSurplusAndTheOwnClan)
{
    Boot();
    JoinAs("mine", "Mine", EClanRole::Recruit);
    OpenClanTab();
    // A player with a clan starts on the own-clan page, so the list has to be opened by hand
    // before it sends its first query.
    Tap(Find(tab(), "Tabs/ListClan"));
    AwaitReceived<cts_GetClans>(1);

    Answer({Found("a", "Alpha", 12, 7), Found("b", "Beta"), Found("c", "Gamma"), Found("d", "Delta"),
            Found("e", "Epsilon")});
    EXPECT_FALSE(list().loadingCircle->ActiveSelf());
    ASSERT_EQ(list().Items().size(), 5u);
    EXPECT_EQ(list().Items()[0]->memberCount->text, "12/50 members");
    EXPECT_EQ(list().Items()[0]->avgLevel->text, "7.0");
    EXPECT_EQ(list().Items()[0]->clanGuid, "a");

    Answer({Found("x", "<color=red>Red</color>"), Found("mine", "Mine"), Found("z", std::string(60, 'W'))});
    EXPECT_EQ(list().Items().size(), 5u) << "rows are kept";
    // Three clans came back but two rows show: the player's own clan is passed over, and the rows
    // left from the five earlier ones are off.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"<color=red>Red</color>", std::string(60, 'W')}));
    EXPECT_FALSE(list().Items()[0]->clanName->richText) << "markup in a name shows as written";

    // A second display keeps the answer; no new query.
    Tap(Find(tab(), "Tabs/YourClan"));
    Tap(Find(tab(), "Tabs/ListClan"));
    Settle();
    // Still the one query that the first display sent, as the wait before it would have let a
    // second one arrive.
    EXPECT_EQ(service.Received<cts_GetClans>().size(), 1u);

    std::vector<stc_GetClansSuccess::Clan> many;
    for (int i = 0; i < 255; ++i)
        many.push_back(Found("g" + std::to_string(i), "Clan n°" + std::to_string(i), static_cast<uint8_t>(i % 51),
                             static_cast<uint8_t>(i)));
    Answer(many);
    EXPECT_EQ(ShownRows().size(), 255u);
    EXPECT_EQ(list().Items()[254]->avgLevel->text, "254.0");
    Run(0.2);
    Screenshot("clan-list-255");
    Answer({});
    EXPECT_TRUE(ShownRows().empty());
    // Checked last, so that a failure while handling the very long or the empty answer would be in
    // the reports by now.
    EXPECT_EQ(CrashReports().find("Packet failure"), std::string::npos);
}

TEST_F(ClanTabTest, TheOwnClanPageShowsSettingsToManagersAndQuitsOnlyOnYes)
{
    Boot();
    JoinAs("mine", "The Mine", EClanRole::Leader, {Member("m1", "Ann", EClanRole::Recruit, 10)});
    OpenClanTab();
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::YourClan);
    EXPECT_EQ(tab().yourClanText->text, "The Mine");
    AwaitReceived<cts_GetClanInfo>(1);
    Receive(Details(
        "mine", "The Mine",
        {Member(player().playerGuid(), "Me", EClanRole::Leader, 20), Member("m1", "Ann", EClanRole::Recruit, 10)}));
    EXPECT_FALSE(own().loadingObject->ActiveSelf());
    EXPECT_TRUE(own().settingsClanButton->ActiveSelf());
    // The quit button ends 90 before the right edge, leaving room for the settings button beside
    // it. For a member who has no settings button it reaches to 20.
    EXPECT_EQ(own().quitClanButton->OffsetMax().x, -90);
    EXPECT_TRUE(own().quitClanButton->GetObject().ActiveSelf());
    Screenshot("clan-own-leader");

    // The same clan comes again with the player as a recruit: the page has to take the rights back
    // and not keep those of the first answer.
    Receive(Details("mine", "The Mine", {Member(player().playerGuid(), "Me", EClanRole::Recruit, 20)}));
    EXPECT_FALSE(own().settingsClanButton->ActiveSelf());
    EXPECT_EQ(own().quitClanButton->OffsetMax().x, -20);

    own().UpdateClanInfo(std::make_shared<Clan>("other"));
    EXPECT_FALSE(own().quitClanButton->GetObject().ActiveSelf()) << "only the own clan can be quit";
    // The page is given the player's own clan again, since the quit button has to be back on for
    // the touches below.
    own().UpdateClanInfo(player().clan);

    Tap(own().quitClanButton->GetObject());
    ASSERT_TRUE(popup().IsPopUpShown());
    EXPECT_EQ(popup().title->text, "Confirmation");
    EXPECT_EQ(popup().message->text, "Do you really want to quit your clan ?");
    popup().PopupAction(PopUpPanel::EResponse::Cancel);
    // Cancelling must send nothing, which can be told only after a request would have had time to
    // arrive.
    Settle();
    EXPECT_TRUE(service.Received<cts_ExcludeFromClan>().empty());

    Tap(own().quitClanButton->GetObject());
    popup().PopupAction(PopUpPanel::EResponse::Valid);
    // Quitting is sent as an exclusion of the player's own guid, the same message with which a
    // leader removes someone else.
    EXPECT_EQ(AwaitReceived<cts_ExcludeFromClan>(1).at(0).playerGuid, player().playerGuid());
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::YourClan) << "the tab waits for the answer";

    // The answer names the player's own guid, so it means that the player has left, and the tab
    // falls back to the search.
    Receive(Record<stc_ExcludeFromClanSuccess>(
        [this](auto& a_r)
        {
            a_r.clanGuid = "mine";
            a_r.playerGuid = player().playerGuid();
        }));
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::ListClan);
    EXPECT_EQ(tab().yourClanText->text, "Create clan");

    // The text is a marker: had the quit event refreshed the tab, "Create clan" would have
    // overwritten it.
    tab().yourClanText->SetText("kept");
    Core::Instance().eventManager->FireEvent("OnClanQuit");
    EXPECT_EQ(tab().yourClanText->text, "kept") << "on the list, a quit changes nothing";
}

TEST_F(ClanTabTest, TheSettingsFormSendsTheSettingsOfAManagersClan)
{
    Boot();
    // A lieutenant is enough of a manager to reach the settings; the role of leader is not needed.
    JoinAs("mine", "Mine", EClanRole::Lieutenant);
    OpenClanTab();
    Tap(Find(tab(), "Sheet/YourClan/Actions/Settings"));
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::EditClan);
    // The counterpart of the form without a clan: Save is on, while Create and the name row are
    // off, so the name cannot be changed here.
    EXPECT_FALSE(Find(tab(), "Sheet/EditClan/Create").ActiveSelf());
    EXPECT_FALSE(Find(tab(), "Sheet/EditClan/Rows/NameRow").ActiveSelf());
    EXPECT_TRUE(Find(tab(), "Sheet/EditClan/Save").ActiveSelf());
    edit().levelMinSlider->SetValue(33);
    edit().regionDropdown->SetValue(1);
    Tap(Find(tab(), "Sheet/EditClan/Save"));
    const cts_UpdateClanInfo sent = AwaitReceived<cts_UpdateClanInfo>(1).at(0);
    EXPECT_EQ(sent.minLevel, 33);
    EXPECT_EQ(sent.localization, "NA");
    // The private toggle was not touched, so it goes out as off.
    EXPECT_FALSE(sent.isPrivate);
    EXPECT_EQ(sent.blazon, "");
    Tap(Find(tab(), "Sheet/EditClan/Back"));
    // Back leads to the own-clan page although no answer to the saving has come.
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::YourClan);
}

TEST_F(ClanTabTest, TheTabReopensWhereThePlayerLeftItAndFollowsTheLanguage)
{
    Boot();
    JoinAs("mine", "Mine", EClanRole::Recruit);
    OpenClanTab();
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::YourClan);
    // The list is left showing on purpose. A player with a clan would otherwise start on the
    // own-clan page, so finding the list after the return proves that the last page was
    // remembered.
    Tap(Find(tab(), "Tabs/ListClan"));
    Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Play"));
    // The change of screen takes some frames, so the test runs until the main menu exists before
    // it opens the tab again.
    ASSERT_TRUE(RunUntil([] { return MainMenu() != nullptr; }));
    OpenClanTab();
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::ListClan);

    Language(ELanguage::French);
    // The labels change on the open tab, without a reopening, and the switch back to English shows
    // that they follow both ways.
    EXPECT_EQ(Text(tab(), "Tabs/ListClan/Label"), "Trouver un clan");
    EXPECT_EQ(Text(tab(), "Sheet/ListClan/Filters/Search/Label"), "Rechercher");
    Screenshot("clan-list-french");
    Language(ELanguage::English);
    EXPECT_EQ(Text(tab(), "Tabs/ListClan/Label"), "Find a clan");
}

} // namespace
} // namespace morvale::testing
