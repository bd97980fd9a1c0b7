// The register of the match's teams and players, fed as the match-data and connected-player messages feed it.
#include "core/ContentWorld.h"
#include "core/assets/AssetLoader.h"
#include "core/colors/ColorManager.h"
#include "engine/services/BundleCache.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "match/teams/TeamManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvale
{
namespace
{

using engine::Color;

// Each colour in the palette is different, so an equality check also tells which palette entry a
// team was given.
const Color SELF{0.9f, 0.8f, 0.1f, 1};
const Color ALLIES{0.3f, 0.7f, 0.2f, 1};
// Two enemy colours let the first test see which enemy team gets which entry, not just that it
// looks hostile.
const std::vector<Color> ENEMIES{{0.8f, 0.1f, 0.1f, 1}, {0.5f, 0.2f, 0.6f, 1}};
const Color MAGENTA = engine::colors::MAGENTA;

// Builds a record whose texts derive from the guid, so a test can predict them: "me" gives the
// name "Name of me" and the clan "clan-me". Portrait and frame stay empty unless given, which is
// the case where the account defaults apply.
stc_UpdateConnectedPlayers::PlayerData Record(const std::string& a_guid, uint8_t a_team,
                                              const std::string& a_portrait = "", const std::string& a_frame = "")
{
    stc_UpdateConnectedPlayers::PlayerData data;
    data.guid = a_guid;
    data.name = "Name of " + a_guid;
    data.clanGuid = "clan-" + a_guid;
    data.level = 7;
    data.team = a_team;
    data.portrait = a_portrait;
    data.frame = a_frame;
    return data;
}

class TeamsTest : public testing::ContentWorld
{
protected:
    // The members below are initialised before this body runs, so m_colors already exists as a
    // component in the world. Core gets only a pointer to it, while the player and card managers
    // are created here and owned by Core.
    TeamsTest()
    {
        Core& core = Core::Instance();
        core.playerManager = std::make_unique<PlayerManager>();
        core.cardManager = std::make_unique<CardManager>();
        auto palette = std::make_shared<ColorPalette>();
        palette->selfColor = SELF;
        palette->alliesColor = ALLIES;
        palette->ennemiesColors = ENEMIES;
        m_colors.palettes = {palette};
        // The palette has to be in place before Init, and the tests expect team colours from it
        // afterwards.
        m_colors.Init();
        core.colorManager = &m_colors;
    }

    /// As the connected-players handler does: leavers first, then each record.
    void Connect(const std::vector<stc_UpdateConnectedPlayers::PlayerData>& a_joined,
                 const std::vector<std::string>& a_left = {})
    {
        // With leavers first, a guid in both lists ends up registered with its new record. The
        // other order would drop the player who has just come back.
        for (const std::string& guid : a_left)
            m_teams.RemovePlayerByGuid(guid);
        for (const auto& record : a_joined)
            m_teams.AddPlayer(std::make_shared<PlayerInfo>(record));
    }

    // Returns a copy, so a result does not change with later joins. The team must be registered,
    // because GetTeamInfoById gives null for an unknown id and the result is dereferenced here.
    std::vector<std::string> Guids(uint8_t a_team) const { return m_teams.GetTeamInfoById(a_team)->playersGuid; }

    ColorManager& m_colors = m_world.CreateObject("Colors").Add<ColorManager>();
    TeamManager m_teams;
};

TEST_F(TeamsTest, TeamsKeepRegistrationOrderAndTakeTheirColourAgainstTheLocalTeam)
{
    EXPECT_TRUE(m_teams.GetAllTeams().empty());
    // As the match data sets them: the local team first, then ids 0, 1, 2.
    Core::Instance().playerManager->teamId = 1;
    // The ids come in neither ascending nor descending order, so the positions checked below can
    // only come from the order of registration.
    for (uint8_t id : {2, 0, 1})
        m_teams.SetTeam(id, "Team " + std::to_string(id));
    const auto teams = m_teams.GetAllTeams();
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[0]->teamId, 2);
    EXPECT_EQ(teams[1]->teamId, 0);
    EXPECT_EQ(teams[2]->teamId, 1);
    EXPECT_EQ(m_teams.GetTeamColor(1), SELF);
    // Enemy colours follow the team id, not the order of registration. Team 2 was registered
    // before team 0, yet with team 1 as the local side team 0 takes the first enemy colour and
    // team 2 the second.
    EXPECT_EQ(m_teams.GetTeamColor(0), ENEMIES[0]);
    EXPECT_EQ(m_teams.GetTeamColor(2), ENEMIES[1]);
    EXPECT_EQ(m_teams.GetTeamColor(3), MAGENTA) << "never registered";
    EXPECT_EQ(m_teams.GetTeamInfoById(3), nullptr);

    // Set again for the other side: renamed and recoloured, players and score kept, order unchanged.
    Connect({Record("p1", 0)});
    // 42.5 has an exact float form, so the score can later be compared with EXPECT_EQ.
    m_teams.SetTeamScore(0, 42.5f);
    m_teams.SetTeamScore(9, 1.f);
    // The local side changes before SetTeam is called again, so team 0 must turn from an enemy
    // colour to the local player's own.
    Core::Instance().playerManager->teamId = 0;
    m_teams.SetTeam(0, "Renamed");
    const auto team0 = m_teams.GetTeamInfoById(0);
    EXPECT_EQ(team0->teamName, "Renamed");
    EXPECT_EQ(team0->teamColor, SELF);
    EXPECT_EQ(team0->score, 42.5f);
    EXPECT_EQ(team0->playersGuid, std::vector<std::string>{"p1"});
    // Position 1 still holds the very same team object, between teams 2 and 1, so setting a team
    // again updates it in place.
    EXPECT_EQ(m_teams.GetAllTeams()[1], team0);
    EXPECT_EQ(m_teams.GetAllTeams().size(), 3u) << "an unknown id scored nothing and made no team";

    m_teams.ClearAll();
    EXPECT_TRUE(m_teams.GetAllTeams().empty());
    EXPECT_EQ(m_teams.GetPlayerByGuid("p1"), nullptr);
    // After clearing, the ids that were registered a moment ago get the same fallback colour as an
    // id that never was.
    for (uint8_t id : {0, 1, 2})
        EXPECT_EQ(m_teams.GetTeamColor(id), MAGENTA);
}

TEST_F(TeamsTest, PlayersJoinTheirTeamOnceMoveWithItAndLeaveAfterTheirDisconnectNotice)
{
    m_teams.SetTeam(0, "Blue");
    m_teams.SetTeam(1, "Red");

    Connect({Record("a", 0), Record("b", 1), Record("ghost", 5)});
    EXPECT_EQ(m_teams.GetPlayerByGuid("ghost"), nullptr) << "a player of no registered team is dropped";
    EXPECT_EQ(m_teams.players().size(), 2u);

    // The same guid again in the same team: the record is replaced, the guid listed once.
    const auto first = m_teams.GetPlayerByGuid("a");
    // The earlier lookup is kept for comparison: a replaced record must give a different object,
    // where an update in place would give the same one.
    Connect({Record("a", 0)});
    EXPECT_NE(m_teams.GetPlayerByGuid("a"), first);
    EXPECT_EQ(Guids(0), std::vector<std::string>{"a"});

    // Back in the other team: only the new team lists it.
    Connect({Record("a", 1)});
    EXPECT_EQ(m_teams.GetPlayerByGuid("a")->teamId(), 1);
    EXPECT_TRUE(Guids(0).empty());
    // "b" joined team 1 first, so "a" is appended behind it when it changes sides.
    EXPECT_EQ(Guids(1), (std::vector<std::string>{"b", "a"}));

    // The notice comes while the player is still registered.
    const auto b = m_teams.GetPlayerByGuid("b");
    // The listener records what it sees at the moment of the notice, since checking after the
    // removal could not show the order. Both locals are captured by reference, so the removal has
    // to happen while this test body is still running.
    bool stillListed = false;
    int notices = 0;
    b->OnDisconnected.AddLambda(this,
                                [&]
                                {
                                    ++notices;
                                    // Team 1 holds "b" and "a" at this point, so a size of 2 means
                                    // that the leaver is still in the team's list as well as in
                                    // the register.
                                    stillListed = m_teams.GetPlayerByGuid("b") != nullptr && Guids(1).size() == 2;
                                });
    // "nobody" was never registered and must pass without effect, next to a guid that is really
    // removed.
    Connect({}, {"b", "nobody"});
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(stillListed);
    EXPECT_EQ(m_teams.GetPlayerByGuid("b"), nullptr);
    EXPECT_EQ(Guids(1), std::vector<std::string>{"a"});
    Connect({}, {"b"});
    EXPECT_EQ(notices, 1) << "an unknown guid is not removed twice";
}

TEST_F(TeamsTest, TheLocalPlayerSharesTheActiveHandAndOthersStartEmpty)
{
    // The local guid is set before any record arrives, so the record for "me" can be recognised as
    // the local player when it joins.
    Core::Instance().playerManager->playerGuid("me");
    m_teams.SetTeam(0, "Blue");
    Connect({Record("me", 0), Record("them", 0)});
    const auto me = m_teams.GetPlayerByGuid("me");
    const auto them = m_teams.GetPlayerByGuid("them");
    EXPECT_TRUE(me->isMe());
    EXPECT_FALSE(them->isMe());
    EXPECT_EQ(me->name(), "Name of me");
    EXPECT_EQ(me->clanGuid(), "clan-me");
    EXPECT_EQ(me->level(), 7);

    auto card = std::make_shared<Card>(3, "Farmer", "Farmer", "");
    const auto variant =
        card->AddVariant("Base", "Base", "", "Ghost", 0.5f, 1, 2, 0, EArchetype::Tank, 3000, 100, 10, 1.f, 2.f, true);
    // The slot is filled after both players have joined. A hand copied at joining time would still
    // be empty here, so finding the variant through "me" shows that the hand is shared.
    Core::Instance().cardManager->GetCurrentModeHands()->GetActiveHand()->SetCardInSlot(variant, 2);
    EXPECT_EQ(me->hand()->GetCardVariantInSlot(2), variant) << "the card manager's hand, not a copy";
    ASSERT_NE(them->hand(), nullptr);
    EXPECT_NE(them->hand(), me->hand());
    // The same slot is read in the other player's hand, so a write that reached both hands would
    // show.
    EXPECT_EQ(them->hand()->GetCardVariantInSlot(2), nullptr);
}

TEST_F(TeamsTest, AvatarsComeFromTheirBundleWithTheAccountDefaultsForEmptyNames)
{
    Write("project.yaml", "version: 1\nbundles: [scriptableobjects]\n");
    for (const char* name : {"Portrait_Farmer_Stun", "Portrait_Sheriff"})
        Write(std::string("bundles/scriptableobjects/") + name + ".yaml", "class: AvatarPortrait\n");
    for (const char* name : {"Frame_Normal", "Frame_Gold"})
        Write(std::string("bundles/scriptableobjects/") + name + ".yaml", "class: AvatarFrame\n");
    // The asset files have to be written before packing, as the bundle and its manifest entry are
    // made from them.
    Pack();
    Core::Instance().assetLoader = std::make_unique<AssetLoader>();
    AssetLoader& loader = *Core::Instance().assetLoader;
    const engine::BundleCache cache(Core::Instance().launch.dataDir / "bundle-cache");
    for (const engine::Manifest::Entry& entry : m_manifest->bundles)
    {
        // The bundle's bytes are stored under the same name and hash that the loader is asked for
        // next, so that the load can be met from the cache folder.
        cache.Store(entry.name, entry.hash, ReadBytes(BundlePath(entry.name)));
        // The colour manager has no part in avatars. It is simply a component at hand that can run
        // the loading routine.
        m_colors.StartRoutine(loader.LoadAssetBundle(entry.name, entry.hash));
    }
    Frames(2);
    // A bundle that is not loaded would make the lookups below meaningless, so the test stops here
    // in that case.
    ASSERT_TRUE(loader.IsBundleLoaded("scriptableobjects"));

    const auto portrait = [&](const std::string& a_name)
    { return loader.GetAssetFromBundle<AvatarPortrait>(a_name, "scriptableobjects"); };
    const auto frame = [&](const std::string& a_name)
    { return loader.GetAssetFromBundle<AvatarFrame>(a_name, "scriptableobjects"); };
    // The records are built directly, without the team register, so it does not matter that team 0
    // was never set.
    const PlayerInfo defaults(Record("d", 0));
    // This comes first because the equality on the next line would also hold if both lookups
    // returned null.
    ASSERT_NE(defaults.avatarPortrait(), nullptr);
    EXPECT_EQ(defaults.avatarPortrait(), portrait("Portrait_Farmer_Stun"));
    EXPECT_EQ(defaults.avatarFrame(), frame("Frame_Normal"));
    const PlayerInfo named(Record("n", 0, "Portrait_Sheriff", "Frame_Gold"));
    EXPECT_EQ(named.avatarPortrait(), portrait("Portrait_Sheriff"));
    EXPECT_EQ(named.avatarFrame(), frame("Frame_Gold"));
    EXPECT_NE(named.avatarPortrait(), defaults.avatarPortrait());
    // A name that is given but not in the bundle yields null. The defaults stand in for empty
    // names only.
    const PlayerInfo missing(Record("m", 0, "Portrait_Nobody", "Frame_Nobody"));
    EXPECT_EQ(missing.avatarPortrait(), nullptr);
    EXPECT_EQ(missing.avatarFrame(), nullptr);
}

} // namespace
} // namespace morvale
