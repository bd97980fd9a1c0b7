// The player leaves the app and comes back, again and again, in the middle of a fight. Each pause releases every
// entity and each resume asks the game server for them again; the match must go on through all of it, the entities
// must come back each time, and what the client holds alive must stay level.
#include "LiveFigures.h"
#include "RobustFixture.h"
#include "RunLength.h"
#include "net/NetworkManager.h"
#include "world/camera/CameraManager.h"

#include <algorithm>

namespace morvale::robust
{
namespace
{

// The heap may still settle a little after the first rounds.
constexpr size_t RESIDENT_SLACK_KB = 8 * 1024;

class PauseResumeTest : public RobustFixture
{
protected:
    static size_t Entities()
    {
        EntityManager* entities = EntityManager::Current();
        return entities ? entities->GetAllEntitiesWithId().size() : 0;
    }
    static size_t Buildings()
    {
        size_t count = 0;
        if (EntityManager* entities = EntityManager::Current())
            for (const Entity* entity : entities->GetAllEntitiesWithId())
                count += entity->entityType == EEntityType::Building;
        return count;
    }

    void Inject(engine::EAppEvent a_kind) { m_client->GetEngine().GetInput().Inject(engine::AppEvent{a_kind}); }

    void PlayCard(int a_slot, float a_dy)
    {
        ASSERT_TRUE(AwaitIncome(3));
        const engine::Vec3 view = CameraManager::Instance()->PrecisePosition();
        Drag(Centre(Hud().GetCard(a_slot)->GetObject()), ScreenOf({view.x + 4, view.y + a_dy}));
    }
};

TEST_F(PauseResumeTest, PausedAndResumedOverAndOverTheMatchGoesOnItsEntitiesComeBackAndNothingGrows)
{
    // Only the player's own units on the field, so that it holds much the same entities from one round to the next.
    StartServers(5,
                 [](backend::Backend::Options& a_options)
                 {
                     a_options.game.waveMs = 3600000;
                     a_options.game.computerPlayer = false;
                 });
    Boot();
    PlayQuickMatch();
    PlayCard(0, 2);
    ASSERT_TRUE(RunUntil([] { return !Units(true).empty(); }));
    // The two bases stand as long as the match lasts; other buildings may fall to the farmers.
    ASSERT_GE(Buildings(), 2u);

    const uint64_t startedAt = Core::Instance().networkManager->ServerTime();
    std::vector<LiveFigures> paused;
    for (int round = 0; round < PAUSE_ROUNDS; ++round)
    {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        Inject(engine::EAppEvent::Pause);
        Frames(2);
        ASSERT_EQ(Entities(), 0u) << "a pause releases every entity";
        // Measured while paused, every entity back in its pool. The pools themselves are left out: they grow by
        // design with the kinds of effect and projectile that the fight has brought so far.
        m_client->GetEngine().GetWorld().FlushDestroyed();
        paused.push_back(LiveFigures::Of(m_client->GetEngine(), &EntityManager::Current()->GetObject()));
        Frames(10);
        Inject(engine::EAppEvent::Resume);
        ASSERT_TRUE(RunUntil([] { return Buildings() >= 2; })) << "the entities come back";
        ASSERT_EQ(StateName(), "GameState");
        Frames(30);
    }

    // The match goes on: the game server is with the client, and its clock has moved on through every round.
    EXPECT_TRUE(Core::Instance().networkManager->GetPeerStructAuth(EServerType::Game));
    EXPECT_GT(Core::Instance().networkManager->ServerTime(), startedAt + static_cast<uint64_t>(PAUSE_ROUNDS) * 500);
    // And a card still brings its units, on the areas the match data made anew.
    const std::set<uint32_t> before = Units(true);
    PlayCard(1, -2);
    EXPECT_TRUE(RunUntil(
        [&before]
        {
            const std::set<uint32_t> now = Units(true);
            return std::any_of(now.begin(), now.end(), [&before](uint32_t a_id) { return !before.count(a_id); });
        }))
        << "a card played after the last resume brings new units";

    // The first round fills the caches; after it nothing may grow.
    const LiveFigures& first = paused[1];
    const LiveFigures& last = paused.back();
    std::cout << "paused, round 1: " << first << "\npaused, round " << paused.size() - 1 << ": " << last << "\n";
    for (size_t round = 2; round < paused.size(); ++round)
    {
        SCOPED_TRACE(::testing::Message() << "round " << round << ": " << paused[round]);
        EXPECT_LE(paused[round].objects, first.objects);
        EXPECT_LE(paused[round].components, first.components);
        EXPECT_LE(paused[round].routines, first.routines);
        EXPECT_LE(paused[round].textures, first.textures);
        EXPECT_LE(paused[round].eventHandlers, first.eventHandlers);
    }
    if (RESIDENT_SIZE_TELLS)
    {
        EXPECT_LE(last.residentKb, first.residentKb + RESIDENT_SLACK_KB);
    }

    m_backend->EndFights();
    EXPECT_TRUE(RunUntil([] { return StateName() == "EndGameState"; }));
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale::robust
