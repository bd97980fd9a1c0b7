/*
 * Runs a mode on a clock that is synchronised against the local time instead of a server's. Enter
 * prepares the entity manager, completes the clock's synchronisation and only then hands the clock
 * over; Manage afterwards drives the entity manager each frame. Enter also saves the volumes and
 * raises them to full, and Exit puts them back.
 */
#include "debug/TestMode.h"

#include "core/Core.h"
#include "core/audio/AudioManager.h"
#include "core/overlays/LoadingPanel.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "match/teams/TeamManager.h"
#include "net/ServerClock.h"
#include "world/combat/EntityColliderStore.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

namespace morvale
{

namespace
{
/// Milliseconds the local server clock reads at local time 0: far enough ahead that samples and spawns stamped 0 lie
/// in its past from the first frame on.
constexpr uint64_t LOCAL_CLOCK_EPOCH = 1'000'000;

// Seconds to milliseconds: 2.5 becomes 2500.
double LocalMilliseconds()
{
    return engine::Clock::Get().RealTime() * 1000.0;
}
} // namespace

void TestMode::Describe(engine::Class<TestMode>& a_class)
{
    a_class.Field("entityManager", &TestMode::entityManager).Field("terrainManager", &TestMode::terrainManager);
}

// The clock's request callback sends nothing; it only notes the id, which StartLocalClock hands
// back with the answer. It captures this, which holds because the mode owns the clock.
TestMode::TestMode()
    : m_localClock(std::make_unique<ServerClock>([this](EServerType, uint16_t a_id) { m_awaitedSyncId = a_id; },
                                                 &LocalMilliseconds))
{
}

TestMode::~TestMode() = default;

void TestMode::StartLocalClock()
{
    // Each request is answered at once with the local time moved to the epoch, which makes the offset exact and the
    // round trip nil.
    m_localClock->ResetServerTime();
    m_localClock->StartSyncServer(EServerType::Game);
    // Stops as soon as the clock counts as initialised, and after SYNC_COUNT_REQUIRED answers at
    // the latest, so it cannot spin.
    for (int answer = 0; answer < ServerClock::SYNC_COUNT_REQUIRED && !m_localClock->serverTimeInitialized(); ++answer)
    {
        // At local time 2500 the answer is 1002500. The id is read afresh each round, as a new
        // request may have replaced it.
        m_localClock->OnSyncPacketReceive(static_cast<uint64_t>(LocalMilliseconds()) + LOCAL_CLOCK_EPOCH,
                                          m_awaitedSyncId);
        m_localClock->Update();
    }
}

void TestMode::Enter()
{
    if (EntityManager* manager = entityManager.Get())
    {
        manager->Init();
        StartLocalClock();
        // The manager gets a plain pointer; the clock stays owned by this mode.
        manager->SetServerClock(m_localClock.get());
    }
    if (TerrainManager* terrain = terrainManager.Get())
        terrain->Enter();
    AbstractMode::Enter();

    if (AudioManager* audio = Core::Instance().audioManager.Get())
    {
        // Saved before the calls below overwrite them, since Exit has no other source for the old
        // values.
        m_savedGeneralVolume = audio->generalVolume;
        m_savedMusicVolume = audio->GetTypeVolume(EAudioType::Music);
        m_savedSoundFXVolume = audio->GetTypeVolume(EAudioType::SoundFX);
        audio->SetGeneralVolume(1);
        audio->SetTypeVolume(1, EAudioType::Music);
        audio->SetTypeVolume(1, EAudioType::SoundFX);
    }
    if (LoadingPanel* loading = Core::Instance().loadingPanel())
        loading->Hide();
}

void TestMode::Manage()
{
    AbstractMode::Manage();
    if (EntityManager* manager = entityManager.Get())
        manager->Manage();
}

void TestMode::FixedManage()
{
    AbstractMode::FixedManage();
}

void TestMode::Exit()
{
    Core& core = Core::Instance();
    if (TeamManager* teams = core.teamManager.get())
        teams->ClearAll();
    if (LoadingPanel* loading = core.loadingPanel())
        loading->Display();
    if (EntityColliderStore* colliders = core.entityColliderStore.Get())
        colliders->DestroyPool();
    if (AudioManager* audio = core.audioManager.Get())
    {
        // Restores what Enter found, so volume changes made during this mode are discarded.
        audio->SetGeneralVolume(m_savedGeneralVolume);
        audio->SetTypeVolume(m_savedMusicVolume, EAudioType::Music);
        audio->SetTypeVolume(m_savedSoundFXVolume, EAudioType::SoundFX);
    }
    AbstractMode::Exit();
}

} // namespace morvale
