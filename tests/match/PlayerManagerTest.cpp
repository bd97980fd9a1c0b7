// The player manager's income gauge and spawn bookkeeping on a server clock synchronised by hand and a stepped clock.
#include "match/PlayerManager.h"
#include "core/Core.h"
#include "core/platform/Prefs.h"
#include "engine/platform/Clock.h"
#include "engine/services/Settings.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace morvale
{
namespace
{

// Gives each test a fresh Core with its own packet and network managers, an empty settings folder
// and a clock that moves only through Advance. Income and time-outs can therefore be checked to
// the millisecond.
class PlayerManagerTest : public ::testing::Test
{
protected:
    PlayerManagerTest()
    {
        Core::Instance().Reset();
        Core::Instance().packetManager = std::make_unique<PacketManager>();
        Core::Instance().networkManager = std::make_unique<NetworkManager>();
        // The random suffix keeps test processes running at the same time out of each other's
        // settings.
        m_folder =
            std::filesystem::temp_directory_path() / ("morvale-player-" + std::to_string(std::random_device{}()));
        m_settings.emplace(m_folder);
        // Prefs is given a plain pointer to the settings owned by this fixture, so the destructor
        // has to withdraw it before the member goes away.
        Prefs::SetStore(&*m_settings);
        player.Enter();
    }

    ~PlayerManagerTest() override
    {
        Prefs::SetStore(nullptr);
        Core::Instance().Reset();
        std::filesystem::remove_all(m_folder);
    }

    /// Answers the clock's five requests at once, as a server 1000 s ahead would.
    void Synchronise()
    {
        NetworkManager& network = *Core::Instance().networkManager;
        network.StartSyncServer(EServerType::Game);
        for (uint16_t id = 0; id < ServerClock::SYNC_COUNT_REQUIRED; ++id)
        {
            // RealTime is in seconds and server time in milliseconds, hence the factor 1000; the
            // added 1,000,000 ms are the 1000 s lead. The clock stands still during the loop, so
            // the answers agree on the time.
            network.OnSyncPacketReceive(static_cast<uint64_t>(m_clock.RealTime() * 1000) + 1'000'000, id);
            network.Clock().Update();
        }
        ASSERT_TRUE(network.serverTimeInitialized());
    }
    static uint64_t Now() { return Core::Instance().networkManager->ServerTime(); }
    void Advance(double a_ms) { m_clock.Advance(a_ms / 1000); }

    engine::Clock m_clock{engine::Clock::EMode::Stepped};
    std::filesystem::path m_folder;
    std::optional<engine::Settings> m_settings;
    PlayerManager player;
};

TEST_F(PlayerManagerTest, IncomeRefillsAlongServerTimeAtItsFactorUpToTheCap)
{
    // Before the clock is synchronised server time reads 0: the match's checkpoint of 10 at 1 ms stays 10.
    player.SetIncome(10, 1);
    EXPECT_EQ(player.income(), 10);
    Synchronise();
    // Server time has jumped to over 1,000,000 ms while the checkpoint is still at 1 ms, so the
    // refill runs into the cap of 10000.
    EXPECT_EQ(player.income(), 10000);

    struct Row
    {
        float factor;
        double after;
        int32_t income;
    };
    // Income grows by 0.5 per millisecond times the factor: 2500 + 1000 * 0.5 * 2 = 3500 in the
    // second row. The third reaches the cap exactly with 7500 more. In the last the refill is far
    // beyond an int32_t, so the cap must apply before the value is narrowed.
    for (const Row row :
         {Row{1, 1000, 3000}, Row{2, 1000, 3500}, Row{1, 15000, 10000}, Row{0, 5000, 2500}, Row{1, 1e12, 10000}})
    {
        player.SetIncomeFactor(row.factor);
        player.SetIncome(2500, Now());
        Advance(row.after);
        EXPECT_EQ(player.income(), row.income) << row.factor << " after " << row.after;
    }
    player.SetIncomeFactor(1);
    player.SetIncome(5000, Now());
    // The time 0 does not pull the checkpoint back; otherwise the refill since then would lift the
    // result to the cap instead of 2000.
    player.RemoveIncome(3000, 0);
    EXPECT_EQ(player.income(), 2000);
}

TEST_F(PlayerManagerTest, AHeldRequestReservesItsCostAndASecondIsIgnored)
{
    Synchronise();
    player.SetIncomeFactor(1);
    player.SetIncome(2500, Now());
    cts_SpawnCard request;
    request.requestId = 9;
    // The cost of 3000 exceeds the income of 2500, so the request is held. What remains is allowed
    // to go negative: 2500 - 3000 = -500.
    player.PreSpawnCard(request, nullptr, nullptr, 3000);
    EXPECT_EQ(player.remainingIncome(), -500);
    cts_SpawnCard second;
    second.requestId = 10;
    player.PreSpawnCard(second, nullptr, nullptr, 1000);
    EXPECT_EQ(player.ReservedIncome(), 3000);

    // 998 ms add 499, one short of the cost; 2 ms more add the last 1.
    Advance(998);
    player.Manage();
    EXPECT_TRUE(player.HasPreSpawnRequest()) << "2999";
    Advance(2);
    player.Manage();
    EXPECT_FALSE(player.HasPreSpawnRequest()) << "sent in the frame income reaches 3000 exactly";
    // Once sent, the request can be found by its id among those waiting for an answer, and its
    // reservation is released.
    ASSERT_NE(player.GetSpawnRequestData(9), nullptr);
    EXPECT_EQ(player.ReservedIncome(), 0);
}

TEST_F(PlayerManagerTest, AnIdAlreadyWaitingKeepsTheOlderRequestAndLeavingTheMatchDropsTheWaiting)
{
    Synchronise();
    Advance(5000);
    cts_SpawnCard request;
    request.requestId = 4;
    request.cardSlotId = 1;
    player.SpawnCard(request, nullptr, nullptr);
    // The same id is sent again with another slot, so the slot found afterwards tells which
    // request was kept.
    request.cardSlotId = 2;
    player.SpawnCard(request, nullptr, nullptr);
    ASSERT_EQ(player.WaitingRequestCount(), 1u);
    EXPECT_EQ(player.GetSpawnRequestData(4)->packet.cardSlotId, 1);
    player.Manage();
    EXPECT_EQ(player.WaitingRequestCount(), 1u) << "no time-out while the clock runs on";

    // The match mode resets the clock on exit: server time reads 0, behind the send time by more than 3000 ms.
    Core::Instance().networkManager->ResetServerTime();
    player.Manage();
    EXPECT_EQ(player.WaitingRequestCount(), 0u);
    // Answers may name a request that has already been dropped; both calls must then do nothing.
    player.CardSpawned(4);
    player.CardAbord(4);
}

TEST_F(PlayerManagerTest, TheAccountReadsItsDefaultsAndAnEmptyFrameIsReplacedBeforeLoading)
{
    EXPECT_EQ(player.playerName(), "");
    EXPECT_EQ(player.playerGuid(), "");
    EXPECT_EQ(player.playerAvatarPortrait(), "Portrait_Farmer_Stun");
    EXPECT_EQ(player.playerAvatarFrame(), "Frame_Normal");
    player.playerAvatarFrame("");
    // Loading the frame also writes the default name back over the empty one, which the next line
    // reads.
    player.GetAvatarFrame();
    EXPECT_EQ(player.playerAvatarFrame(), "Frame_Normal");
    // The count is the first index past the end, and such an index gives null.
    EXPECT_EQ(player.GetDefenseEntity(player.GetDefenseEntityCount()), nullptr);
    EXPECT_EQ(player.GetAttackEntity(0), nullptr);
}

} // namespace
} // namespace morvale
