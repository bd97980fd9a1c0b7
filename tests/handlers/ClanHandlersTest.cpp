// The home server's clan answers, handed to the packet manager's dispatch of the booted client in its main menu.
#include "menus/ClanFixture.h"
#include "menus/clans/ClanInfoPopupPanel.h"
#include "protocol/records/ClientMessages.h"

namespace morvale::testing
{
namespace
{

// Adds nothing to ClanFixture; the tests get a suite of their own, and what they share (Boot,
// JoinAs, Receive, Member, Details) comes from the fixture.
class ClanHandlersTest : public ClanFixture
{
};

// The handler treats the clan part of the player data apart from the rest: the nickname is applied
// either way, while a non-empty guid swaps in a fresh Clan without comparing it to the old one.
// The fresh record has no members until details arrive, yet hasClan is already true.
TEST_F(ClanHandlersTest, ThePlayerDataReplacesTheClanOnlyWhenItNamesOne)
{
    Boot();
    JoinAs("clan-a", "Alpha", EClanRole::Leader, {Member("m1", "Ann", EClanRole::Recruit, 3)});
    // Holding the old record keeps it alive, so a new Clan cannot be allocated at the same address
    // and the pointer comparisons below stay meaningful.
    const std::shared_ptr<Clan> before = player().clan;
    // One member was passed in and two are counted, because the player is a member of the own clan
    // too.
    ASSERT_EQ(before->GetMembers().size(), 2u);

    Receive(Record<stc_UpdatePlayerData>([](auto& a_r) { a_r.nickname = "Renamed"; }));
    EXPECT_EQ(player().clan, before) << "an empty guid keeps the clan";
    EXPECT_EQ(player().clan->GetMembers().size(), 2u);
    EXPECT_EQ(player().playerName(), "Renamed");

    Receive(Record<stc_UpdatePlayerData>([](auto& a_r) { a_r.clanGuid = "clan-a"; }));
    ASSERT_NE(player().clan, before) << "the same guid still makes a new record";
    EXPECT_EQ(player().clan->guid, "clan-a");
    EXPECT_TRUE(player().clan->GetMembers().empty());
    EXPECT_TRUE(player().hasClan);
}

TEST_F(ClanHandlersTest, CreationAndFailuresFireTheirEventsByErrorNumber)
{
    Boot();
    EventLog log;
    // The events that must stay silent are watched too, so comparing the whole list of fired names
    // also proves that no other watched event went off.
    for (const char* name : {"ClanCreationResult", "ClanInfoResult", "OnClanJoined", "OnClanQuit", "PlayerClanUpdated"})
        log.Watch(name);

    Receive(Record<stc_CreateClanSuccess>([](auto& a_r) { a_r.clanGuid = "new-clan"; }));
    EXPECT_EQ(log.fired, (std::vector<std::string>{"ClanCreationResult"}));
    EXPECT_TRUE(log.lastBool);
    EXPECT_EQ(player().clanGuid, "new-clan");

    struct Case
    {
        uint8_t errorId;
        const char* event;
    };
    // A nullptr event marks an error number that must fire none of the watched events. Numbers 1
    // to 3 answer a creation, 5 and 6 an info request; 4 lies between the two groups and stays
    // silent.
    const std::vector<Case> cases = {{1, "ClanCreationResult"},
                                     {2, "ClanCreationResult"},
                                     {3, "ClanCreationResult"},
                                     {5, "ClanInfoResult"},
                                     {6, "ClanInfoResult"},
                                     {4, nullptr},
                                     {11, nullptr},
                                     {21, nullptr},
                                     {0, nullptr},
                                     {22, nullptr},
                                     {255, nullptr}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(static_cast<int>(row.errorId));
        log.fired.clear();
        // Set to true before each answer, so the false expected below must come from this event
        // and cannot be left over from the row before.
        log.lastBool = true;
        Receive(Record<stc_ClanRequestFailure>([&](auto& a_r) { a_r.errorId = row.errorId; }));
        if (row.event)
        {
            EXPECT_EQ(log.fired, (std::vector<std::string>{row.event}));
            EXPECT_FALSE(log.lastBool);
        }
        else
            EXPECT_TRUE(log.fired.empty());
    }
    EXPECT_EQ(player().clanGuid, "new-clan") << "no failure touches the clan";
}

TEST_F(ClanHandlersTest, AnExclusionRemovesAMemberOfTheOwnClanOrTheClanItself)
{
    Boot();
    // With the player this makes three members, so the counts below go from 3 to 2 when m1 leaves.
    JoinAs("clan-a", "Alpha", EClanRole::Leader,
           {Member("m1", "Ann", EClanRole::Recruit, 3), Member("m2", "Bob", EClanRole::Recruit, 4)});
    EventLog log;
    log.Watch("OnClanQuit");

    // m1 is a member of the own clan, so the foreign clan guid alone has to stop the removal; a
    // handler that looked up just the player would drop Ann here.
    Receive(Record<stc_ExcludeFromClanSuccess>(
        [](auto& a_r)
        {
            a_r.clanGuid = "clan-b";
            a_r.playerGuid = "m1";
        }));
    EXPECT_EQ(player().clan->GetMembers().size(), 3u) << "another clan's member";

    Receive(Record<stc_ExcludeFromClanSuccess>(
        [](auto& a_r)
        {
            a_r.clanGuid = "clan-a";
            a_r.playerGuid = "m1";
        }));
    EXPECT_EQ(player().clan->GetMember("m1"), nullptr);
    EXPECT_EQ(player().clan->GetMembers().size(), 2u);
    EXPECT_TRUE(log.fired.empty());

    // The player's own guid takes the other path: the whole record is dropped, hasClan and
    // clanGuid are cleared with it, and OnClanQuit fires, which it did not do for m1.
    Receive(Record<stc_ExcludeFromClanSuccess>(
        [this](auto& a_r)
        {
            a_r.clanGuid = "clan-a";
            a_r.playerGuid = player().playerGuid();
        }));
    EXPECT_EQ(player().clan, nullptr);
    EXPECT_FALSE(player().hasClan);
    EXPECT_EQ(player().clanGuid, "");
    EXPECT_EQ(log.fired, (std::vector<std::string>{"OnClanQuit"}));

    // Without a clan, a role change has nothing to act on and is no failure.
    Receive(Record<stc_ChangeClanRoleSuccess>([](auto& a_r) { a_r.playerGuid = "m2"; }));
    // The client runs on for a moment before the crash reports are searched, so that a failure
    // reported a little after the message is found as well.
    Run(0.1);
    EXPECT_EQ(CrashReports().find("Packet failure"), std::string::npos);
}

// The role number goes straight from the message into the member's entry: 10 turns the recruit m1
// into a Lieutenant. player().clanRole is a separate copy that this handler leaves alone, so the
// two can differ until details arrive.
TEST_F(ClanHandlersTest, ARoleChangeSetsTheMembersRoleAndNotTheCachedOwnRole)
{
    Boot();
    JoinAs("clan-a", "Alpha", EClanRole::Lieutenant, {Member("m1", "Ann", EClanRole::Recruit, 3)});
    Receive(Record<stc_ChangeClanRoleSuccess>(
        [](auto& a_r)
        {
            a_r.playerGuid = "m1";
            a_r.newRole = 10;
        }));
    EXPECT_EQ(player().clan->GetMember("m1")->role, EClanRole::Lieutenant);

    Receive(Record<stc_ChangeClanRoleSuccess>(
        [this](auto& a_r)
        {
            a_r.playerGuid = player().playerGuid();
            a_r.newRole = 77;
        }));
    // Compared as an int because the handler does not check the number against the roles it knows;
    // code reading a member's role must cope with values like 77.
    EXPECT_EQ(static_cast<int>(player().clan->GetMember(player().playerGuid())->role), 77) << "kept as it came";
    EXPECT_EQ(player().clanRole, EClanRole::Lieutenant) << "the cache waits for the next details";

    // A guid that is not in the clan is passed over: no member is added for it and the count stays
    // at 2.
    Receive(Record<stc_ChangeClanRoleSuccess>([](auto& a_r) { a_r.playerGuid = "nobody"; }));
    EXPECT_EQ(player().clan->GetMembers().size(), 2u);
}

// Whether the record is reused depends on the clan guid. For the own clan the same object is
// updated, so pointers held elsewhere stay valid; details of another clan must not leak into it.
TEST_F(ClanHandlersTest, DetailsFillTheOwnClanInPlaceAndMakeANewRecordForAnyOther)
{
    Boot();
    JoinAs("clan-a", "Alpha", EClanRole::Recruit, {Member("m1", "Ann", EClanRole::Recruit, 3)});
    const std::shared_ptr<Clan> own = player().clan;
    // The 500 is a marker that the details do not carry: it survives while m1 is not listed and
    // falls to 0 once m1 is.
    own->UpdateMember("m1", nullptr, "Ann", EClanRole::Recruit, 3, 500);
    EventLog log;
    log.Watch("PlayerClanUpdated");

    // The own clan again, without m1 and with the player promoted: m1 stays, the player's role cache follows.
    stc_GetClanInfoSuccess again =
        Details("clan-a", "Alpha <b>Prime</b>", {Member(player().playerGuid(), "Me", EClanRole::Leader, 21)});
    again.averageLevel = 12;
    again.memberCount = 9;
    again.blazon = "ignored";
    Receive(again);
    EXPECT_EQ(player().clan, own);
    EXPECT_EQ(own->name, "Alpha <b>Prime</b>");
    EXPECT_EQ(own->averageLevel, 12);
    EXPECT_EQ(own->memberCount, 9);
    ASSERT_NE(own->icon, nullptr) << "the shield";
    EXPECT_EQ(own->GetMember("m1")->tchotcho, 500) << "members not listed are left alone";
    EXPECT_EQ(player().clanRole, EClanRole::Leader);

    Receive(Details("clan-a", "Alpha", {Member("m1", "Ann", EClanRole::Recruit, 3)}));
    EXPECT_EQ(own->GetMember("m1")->tchotcho, 0) << "a listed member gets 0 and no icon";
    EXPECT_EQ(own->GetMember("m1")->icon, nullptr);

    // The own clan keeps the name "Alpha" from the answer before, and x1 must not turn up among
    // its members.
    Receive(Details("clan-b", "Beta", {Member("x1", "Xavier", EClanRole::Leader, 40)}));
    EXPECT_EQ(player().clan, own);
    EXPECT_EQ(own->name, "Alpha");
    EXPECT_EQ(own->GetMember("x1"), nullptr);
    // Three answers, three events: the one for clan-b counts too, so a listener cannot take the
    // event as a sign that the own clan changed.
    EXPECT_EQ(log.Count("PlayerClanUpdated"), 3u) << "fired for every clan";
}

// An empty guid could pass for the own clan of a player who has none, and the handler would then
// write through a null record. The answer has to be handled as a foreign clan's, leaving the
// player without a clan and no failure in the reports.
TEST_F(ClanHandlersTest, DetailsWithAnEmptyGuidAndNoClanAreAnotherClansDetailsNotAFailure)
{
    Boot();
    ASSERT_EQ(player().clan, nullptr);
    Receive(Details("", "Nameless", {Member("x1", "Xavier", EClanRole::Leader, 40)}));
    Run(0.1);
    EXPECT_EQ(player().clan, nullptr);
    EXPECT_FALSE(player().hasClan);
    EXPECT_EQ(CrashReports().find("Packet failure"), std::string::npos);
}

TEST_F(ClanHandlersTest, AJoinMakesTheClanAsksForItsDetailsOnceAndSaysSo)
{
    Boot();
    EventLog log;
    log.Watch("OnClanJoined");
    Receive(Record<stc_JoinClanSuccess>([](auto& a_r) { a_r.clanGuid = "clan-j"; }));
    EXPECT_EQ(player().clanGuid, "clan-j");
    // The record exists as soon as the join is answered, but empty, so a listener of OnClanJoined
    // cannot count on a name yet.
    EXPECT_TRUE(player().clan->name.empty()) << "the details come with their own answer";
    EXPECT_EQ(log.Count("OnClanJoined"), 1u);
    const std::vector<cts_GetClanInfo> asked = AwaitReceived<cts_GetClanInfo>(1);
    // A second request could follow the awaited one, so the client gets time to send it before the
    // requests are counted again.
    Settle();
    ASSERT_EQ(service.Received<cts_GetClanInfo>().size(), 1u);
    EXPECT_EQ(asked[0].clanGuid, "clan-j");
}

} // namespace
} // namespace morvale::testing
