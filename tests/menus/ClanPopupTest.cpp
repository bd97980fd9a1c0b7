// The clan pop-up and the member pop-up of the booted client's clan tab, driven by touches and the clan answers.
#include "ClanFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "menus/clans/ClanInfoDisplayer.h"
#include "menus/clans/ClanInfoPopupPanel.h"
#include "menus/clans/ClanInfoSubTab.h"
#include "menus/clans/ListClanSubTab.h"
#include "menus/clans/PlayerInfoPopupPanel.h"
#include "protocol/records/ClientMessages.h"

namespace morvale::testing
{
namespace
{

// Drives two pop-ups that share one flow: a row or member is chosen, the client asks the service,
// and the answer handed to Receive fills what is shown. Expectations read the widgets directly,
// while AwaitReceived and service.Received tell what the client sent.
class ClanPopupTest : public ClanFixture
{
protected:
    static ClanInfoPopupPanel& clanPopup() { return Panel<ClanInfoPopupPanel>("ClanInfoPopupPanel"); }
    static PlayerInfoPopupPanel& memberPopup() { return Panel<PlayerInfoPopupPanel>("PlayerInfoPopupPanel"); }
    // The own-clan page has a displayer of the same type as the clan pop-up's. A test picks whose
    // members it opens by picking the displayer, and the member pop-up's controls depend on that
    // choice.
    static ClanInfoDisplayer& ownDisplayer() { return *tab().yourClanInfoSubTab->clanInfoDisplayer; }

    /// The search list shows one row for a_guid; pressing it opens the pop-up.
    void OpenFromList(const std::string& a_guid, const std::string& a_name)
    {
        // The search list must be the shown sub-tab, since the row is touched on screen. The
        // answer holds a single clan, so its row is the first; at(0) throws if no row was made.
        stc_GetClansSuccess::Clan found;
        found.guid = a_guid;
        found.name = a_name;
        stc_GetClansSuccess answer;
        answer.clans = {found};
        Receive(answer);
        Tap(tab().listClanSubTab->Items().at(0)->GetObject());
    }

    /// The displayer's rows as "rank name", in their order on screen.
    static std::vector<std::string> Rows(const ClanInfoDisplayer& a_displayer)
    {
        // The items are keyed by guid, so walking them says nothing about screen order; the
        // sibling index does. Rows being destroyed are skipped, as they may still be found here
        // after their member has left.
        std::vector<std::pair<size_t, std::string>> placed;
        for (const auto& [guid, row] : a_displayer.MemberItems())
            if (row && !row->GetObject().IsDestroying())
                placed.emplace_back(row->GetTransform().SiblingIndex(), row->rank->text + " " + row->playerName->text);
        // Pairs compare by index first, so (1, "2 Bob") and (0, "1 Ann") come out as "1 Ann", "2
        // Bob". The rank in the text comes from the row itself, so a wrong rank still shows up in
        // the result.
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> rows;
        for (const auto& entry : placed)
            rows.push_back(entry.second);
        return rows;
    }

    // True only if the object and its parents are active. Checks that something is off mostly use
    // ActiveSelf instead, which proves that the object itself was switched off and not merely
    // hidden along with a parent.
    static bool Visible(const engine::Ref<engine::Object>& a_object) { return a_object->ActiveInHierarchy(); }
};

TEST_F(ClanPopupTest, ARowOpensThePopUpLoadingAndTheDetailsFillIt)
{
    Boot();
    OpenClanTab();
    OpenFromList("c1", "Wolves");
    ASSERT_TRUE(clanPopup().isDisplay());
    EXPECT_TRUE(Visible(clanPopup().loadingObj));
    EXPECT_FALSE(clanPopup().clanInfoDisplayer->GetObject().ActiveSelf());
    EXPECT_FALSE(clanPopup().joinClanButton->ActiveSelf()) << "nothing to join while loading";
    // Opening the pop-up sends the request for details by itself, with the guid of the touched
    // row.
    EXPECT_EQ(AwaitReceived<cts_GetClanInfo>(1).at(0).clanGuid, "c1");

    Receive(Details("c1", "Wolves",
                    {Member("a", "Ann", EClanRole::Leader, 10), Member("b", "Bob", EClanRole::Recruit, 11),
                     Member("c", "Cid", EClanRole::Recruit, 13)}));
    EXPECT_FALSE(Visible(clanPopup().loadingObj));
    // The average is (10 + 11 + 13) / 3 = 11.33, shown with one decimal.
    EXPECT_EQ(clanPopup().clanInfoDisplayer->statText->text, "avg level: 11.3\n3/50 members\n");
    EXPECT_EQ(clanPopup().clanInfoDisplayer->clanName->text, "Wolves");
    EXPECT_TRUE(Visible(clanPopup().joinClanButton));
    EXPECT_EQ(Rows(*clanPopup().clanInfoDisplayer), (std::vector<std::string>{"1 Ann", "2 Bob", "3 Cid"}));
    Screenshot("clan-popup");

    // Another answer without Bob and with Dan: Bob's row goes, Dan's comes last, the ranks follow.
    Receive(Details("c1", "Wolves",
                    {Member("a", "Ann", EClanRole::Leader, 10), Member("c", "Cid", EClanRole::Recruit, 13),
                     Member("d", "Dan", EClanRole::Recruit, 2)}));
    EXPECT_EQ(Rows(*clanPopup().clanInfoDisplayer), (std::vector<std::string>{"1 Ann", "2 Cid", "3 Dan"}));

    // The pop-up was opened for c1, yet it shows whichever details arrive last, so it needs no
    // reopening for c2 and c3. The last argument marks the clan as private.
    Receive(Details("c2", "Private", {Member("p", "Pat", EClanRole::Leader, 10)}, true));
    EXPECT_FALSE(Visible(clanPopup().joinClanButton)) << "a private clan";
    // A clan without members must give an average of 0.0 and not a division by zero.
    Receive(Details("c3", "Empty", {}));
    EXPECT_EQ(clanPopup().clanInfoDisplayer->statText->text, "avg level: 0.0\n0/50 members\n");
    EXPECT_TRUE(Rows(*clanPopup().clanInfoDisplayer).empty());

    Tap(Find(clanPopup(), "Box/Header/Close"));
    EXPECT_FALSE(clanPopup().isDisplay());
}

TEST_F(ClanPopupTest, JoiningChecksTheLevelAndTheRoomThenJoinsOnce)
{
    Boot();
    // The player's level has to be known before the join is tried: 4 is one below the minimum of 5
    // that the details below carry.
    Receive(Record<stc_UpdatePlayerData>([](auto& a_r) { a_r.level = 4; }));
    OpenClanTab();
    OpenFromList("c1", "Hauts-Cœurs");
    Receive(Details("c1", "Hauts-Coeurs", {Member("a", "Ann", EClanRole::Leader, 10)}, false, 5));
    Tap(*clanPopup().joinClanButton);
    ASSERT_TRUE(popup().IsPopUpShown());
    EXPECT_EQ(popup().title->text, "Erreur !");
    EXPECT_EQ(popup().message->text, "You don't have the required level to join this clan !");
    // The message is closed before the next attempt, so the text read afterwards belongs to that
    // attempt.
    popup().PopupAction(PopUpPanel::EResponse::Close);

    stc_GetClanInfoSuccess full = Details("c1", "Hauts-Coeurs", {Member("a", "Ann", EClanRole::Leader, 10)});
    // One member is listed but the count says 50, so the refusal must come from memberCount and
    // not from the length of the member list.
    full.memberCount = 50;
    Receive(full);
    Tap(*clanPopup().joinClanButton);
    EXPECT_EQ(popup().message->text, "The clan is full !");
    popup().PopupAction(PopUpPanel::EResponse::Close);
    // A join sent by mistake would take time to reach the service. Without this wait the empty
    // list below would prove nothing.
    Settle();
    EXPECT_TRUE(service.Received<cts_JoinClan>().empty());

    // Closed and opened again twice, then joined: one message, one close.
    for (int i = 0; i < 2; ++i)
    {
        Tap(Find(clanPopup(), "Box/Header/Close"));
        Tap(tab().listClanSubTab->Items().at(0)->GetObject());
    }
    // Reopening puts the pop-up back to loading with the join button off, so the details have to
    // arrive again before the button can be touched.
    Receive(Details("c1", "Hauts-Coeurs", {Member("a", "Ann", EClanRole::Leader, 10)}));
    Tap(*clanPopup().joinClanButton);
    EXPECT_EQ(AwaitReceived<cts_JoinClan>(1).at(0).clanGuid, "c1");
    // The openings above have already asked for details, so later requests are counted from here.
    // The baseline is taken once the join has arrived, by which time the earlier requests are in
    // too.
    const size_t asked = service.Received<cts_GetClanInfo>().size();

    Receive(Record<stc_JoinClanSuccess>([](auto& a_r) { a_r.clanGuid = "c1"; }));
    EXPECT_FALSE(clanPopup().isDisplay());
    // The list called the clan "Hauts-Cœurs" and the details "Hauts-Coeurs"; the message takes the
    // name from the details.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"You joined the clan Hauts-Coeurs"}));
    EXPECT_EQ(tab().CurrentTab(), ClanTabPanel::ClanTab::YourClan);
    // One from the join answer, one from the own-clan page that it opened.
    EXPECT_EQ(AwaitReceived<cts_GetClanInfo>(asked + 2).size(), asked + 2);
    Settle();
    // The wait above ends as soon as two more requests are in. Settling and counting again catches
    // a third one.
    EXPECT_EQ(service.Received<cts_GetClanInfo>().size(), asked + 2);
}

TEST_F(ClanPopupTest, ALeaderManagesALowerMemberOfTheOwnClanOnly)
{
    Boot();
    JoinAs("mine", "Mine", EClanRole::Leader,
           {Member("r", "Rex", EClanRole::Recruit, 5), Member("l", "Lea", EClanRole::Leader, 30)});
    OpenClanTab();
    // The player's own row is part of the answer. It carries the role by which the client judges
    // what the player may do to the others.
    Receive(Details("mine", "Mine",
                    {Member(player().playerGuid(), "Me", EClanRole::Leader, 20),
                     Member("r", "Rex", EClanRole::Recruit, 5), Member("l", "Lea", EClanRole::Leader, 30)}));

    // The displayer's handler is called directly, with the guid that a touched row would pass on.
    ownDisplayer().OnPlayerItemClicked("r");
    ASSERT_TRUE(memberPopup().isDisplay());
    EXPECT_TRUE(Visible(memberPopup().infosObj));
    EXPECT_EQ(memberPopup().nameText->text, "Rex");
    EXPECT_EQ(memberPopup().levelText->text, "5");
    EXPECT_EQ(memberPopup().clanText->text, "Mine");
    EXPECT_EQ(memberPopup().tchotchoText->text, "- Tchotcho");
    const engine::Dropdown& roles = *memberPopup().roleDropdown;
    ASSERT_EQ(roles.options.size(), 4u);
    EXPECT_EQ(roles.options[0].text, "Solitary");
    EXPECT_EQ(roles.options[3].text, "Leader");
    // Options follow the order of the roles, with "Solitary" at 0, so a recruit stands at 1 and a
    // leader at 3.
    EXPECT_EQ(roles.Value(), 1) << "starts on the member's role";
    EXPECT_TRUE(Visible(memberPopup().excludeButton));
    EXPECT_FALSE(memberPopup().roleDisplayer->ActiveSelf());
    memberPopup().roleDropdown->Show();
    Screenshot("clan-member-managed");
    memberPopup().roleDropdown->Hide();

    memberPopup().roleDropdown->SetValue(2);
    const cts_ChangeClanRole change = AwaitReceived<cts_ChangeClanRole>(1).at(0);
    EXPECT_EQ(change.playerGuid, "r");
    // The role goes out as its own number and not as the option's position: option 2 is sent as
    // 10.
    EXPECT_EQ(change.role, 10);
    Tap(*memberPopup().excludeButton);
    EXPECT_EQ(AwaitReceived<cts_ExcludeFromClan>(1).at(0).playerGuid, "r");
    // No answer was given to the exclusion, so the pop-up closes on sending. The role change
    // before it left the pop-up open, or the exclude button could not have been touched.
    EXPECT_FALSE(memberPopup().isDisplay());

    // Another leader, the player's own row and a member of another clan show the plain role.
    for (const std::string& guid : {std::string("l"), player().playerGuid()})
    {
        SCOPED_TRACE(guid);
        ownDisplayer().OnPlayerItemClicked(guid);
        EXPECT_FALSE(memberPopup().excludeButton->ActiveSelf());
        EXPECT_FALSE(memberPopup().roleDropdown->GetObject().ActiveSelf());
        EXPECT_TRUE(memberPopup().roleDisplayer->ActiveSelf());
        EXPECT_EQ(memberPopup().roleText->text, "Leader");
    }
    // The loop leaves the member pop-up open; it is closed before the tabs beneath are touched.
    memberPopup().ClosePopup();
    Tap(Find(tab(), "Tabs/ListClan"));
    OpenFromList("other", "Other");
    // Oz is a recruit, whom this leader could manage in the own clan. The missing controls
    // therefore come from the clan and not from the role.
    Receive(Details("other", "Other", {Member("o", "Oz", EClanRole::Recruit, 1)}));
    clanPopup().clanInfoDisplayer->OnPlayerItemClicked("o");
    EXPECT_TRUE(memberPopup().roleDisplayer->ActiveSelf());
    EXPECT_FALSE(memberPopup().excludeButton->ActiveSelf());
    clanPopup().clanInfoDisplayer->OnPlayerItemClicked("gone");
    EXPECT_EQ(memberPopup().nameText->text, "Oz") << "a guid that the clan lacks opens nothing";

    // A lieutenant is offered the roles up to its own.
    Receive(Details(
        "mine", "Mine",
        {Member(player().playerGuid(), "Me", EClanRole::Lieutenant, 20), Member("r", "Rex", EClanRole::Recruit, 5)}));
    ownDisplayer().OnPlayerItemClicked("r");
    // The new answer turned the player into a lieutenant, and the next opening already goes by
    // that role: Solitary, Recruit and Lieutenant are offered, Leader is not.
    EXPECT_EQ(memberPopup().roleDropdown->options.size(), 3u);
}

TEST_F(ClanPopupTest, AViewerWithoutAClanSeesMembersWithoutControlsAndNoJoinWhileLoading)
{
    Boot();
    OpenClanTab();
    OpenFromList("c1", "Wolves");
    // Ann has the lowest role in use here, so no control is missing because of her rank; the
    // viewer simply has no clan.
    Receive(Details("c1", "Wolves", {Member("a", "Ann", EClanRole::Recruit, 10)}));
    // The button has to be on at this point, or finding it off after the reopening would not show
    // that loading resets it.
    ASSERT_TRUE(Visible(clanPopup().joinClanButton));
    clanPopup().clanInfoDisplayer->OnPlayerItemClicked("a");
    EXPECT_FALSE(memberPopup().excludeButton->ActiveSelf());
    EXPECT_FALSE(memberPopup().roleDropdown->GetObject().ActiveSelf());
    memberPopup().ClosePopup();

    // Another clan asked for from the list: the button waits for its details.
    Tap(Find(clanPopup(), "Box/Header/Close"));
    Tap(tab().listClanSubTab->Items().at(0)->GetObject());
    EXPECT_FALSE(clanPopup().joinClanButton->ActiveSelf());
}

TEST_F(ClanPopupTest, AtFourByThreeInFrenchThePopUpsStayOnScreenAndClearOfTheVersionNote)
{
    // The screen is set at boot, and the box built for the overlap checks below repeats the same
    // 1024 by 768.
    BootAt({1024, 768});
    OpenClanTab();
    EXPECT_EQ(tab().yourClanText->text, "Create clan");
    Language(ELanguage::French);
    EXPECT_EQ(tab().yourClanText->text, "Créer un clan") << "at once, on the shown tab";
    OpenFromList("c1", "Les Hors-la-loi de l'Etang des Grandes Plaines du Sud");
    // Eighty wide letters and a long member name with a tag in it press on the layout, so the
    // boxes below are measured under strain.
    Receive(Details("c1", std::string(80, 'M'),
                    {Member("a", "<b>Ann</b> " + std::string(60, 'n'), EClanRole::Leader, 10),
                     Member("b", "Bob", EClanRole::Recruit, 11)}));
    clanPopup().clanInfoDisplayer->OnPlayerItemClicked("a");
    Run(0.2);
    Screenshot("clan-popups-1024-fr");

    // The cast is to a reference, so an object whose transform is no RectTransform throws here
    // instead of giving a wrong box.
    const auto box = [](const engine::Object& a_object)
    { return dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox(); };
    const engine::Box screen{{0, 0}, {1024, 768}};
    const engine::Box note = box(Find(Panel<UIPanel>("VersionPanel"), "Plate"));
    for (const engine::Object* object : {&Find(tab(), "Sheet"), &Find(clanPopup(), "Box"), &Find(memberPopup(), "Box")})
    {
        SCOPED_TRACE(object->name);
        const engine::Box placed = box(*object);
        // The boxes are upright rectangles, so two opposite corners on the screen put the whole
        // box on it.
        EXPECT_TRUE(screen.Contains(placed.min) && screen.Contains(placed.max));
        EXPECT_FALSE(placed.Overlaps(note));
    }
    EXPECT_EQ(Text(memberPopup(), "Box/Header/Title"), "Membre du clan");
    EXPECT_FALSE(memberPopup().nameText->richText) << "markup in a name shows as written";
}

} // namespace
} // namespace morvale::testing
