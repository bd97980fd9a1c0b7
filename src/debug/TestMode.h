#pragma once

#include "core/modes/AbstractMode.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace morvale
{

class EntityManager;
class ServerClock;
class TerrainManager;

/// The offline mode for looking at entity templates: it brings up the battlefield on its own, without any server, and
/// plays at full volume while it runs. A clock of its own stands in for the game server's, so that movement, turning
/// and flights run on time.
class TestMode : public AbstractMode
{
public:
    engine::Ref<EntityManager> entityManager;
    /// Entered without a map: the test mode loads none and sends no visibility.
    engine::Ref<TerrainManager> terrainManager;

    TestMode();
    ~TestMode() override;

    void Enter() override;
    void Manage() override;
    void FixedManage() override;
    void Exit() override;

    /// The stand-in server clock; synchronised at entry.
    const ServerClock& LocalClock() const { return *m_localClock; }

    static void Describe(engine::Class<TestMode>& a_class);

private:
    void StartLocalClock();

    std::unique_ptr<ServerClock> m_localClock;
    uint16_t m_awaitedSyncId = 0;
    float m_savedGeneralVolume = 1;
    float m_savedMusicVolume = 1;
    float m_savedSoundFXVolume = 1;
};

} // namespace morvale
