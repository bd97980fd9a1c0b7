// A whole match through a bad network: the client's home and game connections cross relays that lose a quarter of
// the datagrams, send a quarter twice, and hold each one up to 250 ms so that they arrive out of order. The match
// must end with the results the servers decided, the client must have seen what the servers counted, and no sealed
// datagram may reuse a sequence number.
#include "RobustFixture.h"
#include "RunLength.h"
#include "engine/ui/Label.h"
#include "match/results/EndGamePanel.h"
#include "match/teams/TeamInfo.h"
#include "match/teams/TeamManager.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "world/camera/CameraManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Only among the long runs: through a network this bad a card's answer can take longer than a quick run waits, so a
// short run would fail now and then for the network's sake rather than the client's.
#ifdef MORVALE_LONG_RUNS

namespace morvale::robust
{
namespace
{

/// MORVALE_SEED replays a failure's run; its seed is printed with the failure.
uint64_t Seed()
{
    const char* given = std::getenv("MORVALE_SEED");
    return given ? std::strtoull(given, nullptr, 10) : 20240611;
}

class LossyMatchTest : public RobustFixture
{
};

TEST_F(LossyMatchTest, AMatchThroughLossDuplicatesAndJitterEndsWithTheServersResultsAndNoNonceUsedTwice)
{
    const uint64_t seed = Seed();
    SCOPED_TRACE(fmt::format("MORVALE_SEED={}", seed));
    // No reinforcement waves: every unit on the field was brought by a card.
    StartServers(seed, [](backend::Backend::Options& a_options) { a_options.game.waveMs = 3600000; });
    SetWeather({0.25f, 0.25f, 250});
    Boot();
    PlayQuickMatch();

    std::set<uint32_t> ownSeen;
    std::set<uint32_t> othersSeen;
    // The client cannot see every unit the servers count: what comes and falls while a connection is made again, a
    // unit that lives one tick when a frame of a busy machine spans more, and one whose creation a lost datagram held
    // up until its fall had arrived too, so that both run in the same frame.
    onFrame = [&]
    {
        ownSeen.merge(Units(true));
        othersSeen.merge(Units(false));
    };
    // The servers may end the match first: on a busy machine a card waits long for a connection made again, and the
    // computer player's units can take the base meanwhile. The results must then be those of that end.
    const auto ended = [] { return StateName() == "EndGameState"; };

    for (int card = 0; card < LOSSY_CARDS_PLAYED && !ended(); ++card)
    {
        // The client's income runs on its estimate of the server clock, which jitter blurs: the server may still
        // refuse a card as unaffordable, as it would a real player's, and the player plays it again. A card played
        // waits for the server's answer, and through this network an answer lost again and again comes late, the
        // more so on a busy machine: the player plays again only once the card is back, as a real one can. When the
        // answer is lost with a connection that dies, the card comes back once the client has connected again; on a
        // busy machine the network library has been seen to take more than a minute to give such a connection up.
        const size_t before = ownSeen.size();
        const PlayerManager& player = *Core::Instance().playerManager;
        const auto answered = [&] { return player.WaitingRequestCount() == 0 && !player.HasPreSpawnRequest(); };
        for (int attempt = 0; attempt < 3 && ownSeen.size() == before && !ended(); ++attempt)
        {
            ASSERT_TRUE(AwaitIncome(3)) << "card " << card;
            const engine::Vec3 view = CameraManager::Instance()->PrecisePosition();
            Drag(Centre(Hud().GetCard(card % 2)->GetObject()),
                 ScreenOf({view.x + 4, view.y + (card % 2 ? -2.0f : 2.0f)}));
            ASSERT_TRUE(RunUntil([&] { return ownSeen.size() > before || answered(); }, std::chrono::seconds(180)))
                << "card " << card << " had no answer: " << player.WaitingRequestCount() << " waiting, "
                << (player.HasPreSpawnRequest() ? "one" : "none") << " held";
            // Accepted, its units follow the answer by a tick or two.
            RunUntil([&] { return ownSeen.size() > before; }, std::chrono::seconds(10));
        }
        if (ended())
            break;
        ASSERT_GT(ownSeen.size(), before) << "card " << card << " brought no unit";
        Frames(60);
    }
    ASSERT_FALSE(ownSeen.empty()) << "the player's cards were played";
    if (!ended())
    {
        ASSERT_TRUE(RunUntil([&] { return !othersSeen.empty(); })) << "the computer player plays too";
        Frames(static_cast<int>(LOSSY_FIGHT_SECONDS * 60));
        m_backend->EndFights();
    }
    ASSERT_TRUE(RunUntil(ended)) << "in " << StateName() << ", game server authenticated: "
                                 << Core::Instance().networkManager->GetPeerStructAuth(EServerType::Game);
    auto& panel = *Core::Instance().uiManager->GetPanel<EndGamePanel>("EndGamePanel");
    ASSERT_TRUE(RunUntil([&] { return panel.TeamCount() == 2 && !panel.scoreText->text.empty(); }));
    // The result comes at once, but the updates the server sent just before it (a last hit on a base) wait for their
    // tick: the client's view is complete once nothing it received is still waiting.
    ASSERT_TRUE(RunUntil([] { return Core::Instance().packetManager->Delayed().Count() == 0; }));
    onFrame = nullptr;

    // What the client saw of the field, against what the servers counted.
    const PlayerManager& player = *Core::Instance().playerManager;
    const uint8_t ownTeam = player.teamId;
    const uint8_t otherTeam = ownTeam == 0 ? 1 : 0;
    auto statsOf = [&](uint8_t a_team)
    {
        EndGameTeamContainer* team = panel.GetTeamContainer(a_team);
        EXPECT_TRUE(team && team->PlayerCount() == 1);
        EndGamePlayerContainer* box =
            team ? team->GetPlayerContainer(a_team == ownTeam ? player.playerGuid() : "") : nullptr;
        if (!box && team)
            for (const auto& [guid, info] : Core::Instance().teamManager->players())
                if (info && guid != player.playerGuid())
                    box = team->GetPlayerContainer(guid);
        return box ? box->statsText->text : std::string("no box");
    };
    const std::string own = statsOf(ownTeam);
    EXPECT_NE(own.find(" Spawned units"), std::string::npos) << own;
    EXPECT_GE(std::stoul(own), ownSeen.size()) << own;
    // The other side's units come into view only where the player's own see them, so fewer may be seen.
    const std::string others = statsOf(otherTeam);
    EXPECT_GE(std::stoul(others), othersSeen.size()) << others;

    const float ownScore = Core::Instance().teamManager->GetTeamInfoById(ownTeam)->score;
    const float otherScore = Core::Instance().teamManager->GetTeamInfoById(otherTeam)->score;
    EXPECT_EQ(panel.scoreText->text, fmt::format("Team score: {}", static_cast<int>(ownScore)));
    // The servers' rule: the larger base health wins, then the larger score; a draw goes to the first team. The
    // client's last view of the bases and scores must give the result it shows.
    int32_t ownBase = 0;
    int32_t otherBase = 0;
    for (const Entity* entity : EntityManager::Current()->GetAllEntitiesWithId())
        if (entity->entityType == EEntityType::Building && std::abs(entity->GetTransform().WorldPosition().y) < 1)
            (entity->TeamId == ownTeam ? ownBase : otherBase) = entity->currentHealth;
    const bool won = ownBase != otherBase     ? ownBase > otherBase
                     : ownScore != otherScore ? ownScore > otherScore
                                              : ownTeam == 0;
    EXPECT_EQ(panel.resultTitleText->text, won ? "Victory!" : "Defeat")
        << "bases " << ownBase << " / " << otherBase << ", scores " << ownScore << " / " << otherScore;

    // The network was as bad as asked, and no sequence number went out twice under one key.
    const LossyRelay::Counts game = gameRelay->counts;
    EXPECT_GT(game.lost, game.received / 8) << "of " << game.received;
    EXPECT_GT(game.duplicated, game.received / 8) << "of " << game.received;
    EXPECT_GT(nonces.Count(true), 50u);
    EXPECT_GT(nonces.Count(false), 50u);
    EXPECT_TRUE(nonces.Repeats().empty()) << ::testing::PrintToString(nonces.Repeats());
    // A match list the menus asked for just before the search can arrive, late, once the match has replaced them: its
    // handler finds no main menu and reports that, as it must. Nothing else may be reported.
    EXPECT_EQ(CrashReports(R"("name":"Packet failure","reason":"No panel MainMenuTabPanel\n")"), 0);
}

} // namespace
} // namespace morvale::robust

#endif
