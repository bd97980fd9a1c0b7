#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace backend
{
class Backend;
}

namespace morvale
{
class Client;
}

namespace morvale::bench
{

/// The real client in a match, at 1280x720 on the window's renderer: booted against the stand-in servers on
/// loopback, logged in, taken into the match mode on the duel map and into the fight, its clock synchronised as a
/// game server would. Units come through the real spawn message and walk on real movement messages, encoded with
/// the codec and handed to the packet dispatch as received bytes. One per process: the client's core is one.
class Battle
{
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;
    /// A movement message every third frame: one per 50 ms server tick.
    static constexpr int FRAMES_PER_MOVEMENT = 3;

    /// Boots on first use; throws when the match cannot be reached.
    static Battle& Instance();
    static void Shutdown();
    ~Battle();

    /// Spawns or deletes units until a_count farmers stand in view, and runs the frames that take them in.
    void SetUnits(size_t a_count);
    size_t Units() const;
    /// Whether the next frame is one that a movement message arrives in.
    bool MovementDue() const { return m_frame % FRAMES_PER_MOVEMENT == 0; }
    /// The game server's side: the movement message of every unit at the server's present tick, as packet bytes.
    void EncodeMovements();
    /// One frame of the client's loop; the encoded movement message, if any, is received and handled first.
    void Frame();
    /// Whether the client is still in the fight: a failure would have sent it elsewhere.
    bool InFight() const;
    /// Draw calls of the last frame.
    int DrawCalls() const;
    /// Draw calls of the last frame's world cameras (the battlefield, without the UI).
    int BattlefieldDrawCalls() const;
    /// The last frame's cameras, listed renderers, and renderers drawn summed over cameras.
    int Cameras() const;
    size_t Renderers() const;
    int RenderersDrawn() const;
    /// Entities the manager holds in use, and how many of those are inside the camera's view.
    size_t LiveEntities() const;
    size_t EntitiesInView() const;

private:
    Battle();
    void Boot();
    void EnterFight();
    void SynchroniseClock();
    template <class T>
    void Feed(const T& a_record);
    engine::Vec2 PositionAt(size_t a_unit, double a_seconds, float* a_rotation) const;

    struct Walker
    {
        engine::Vec2 centre;
        float radius;
        float speed;
        float phase;
    };

    std::filesystem::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
    std::vector<Walker> m_walkers;
    /// Kept between messages so that a steady frame makes no new room for them.
    std::vector<uint8_t> m_packet;
    engine::Box m_view{};
    bool m_packetReady = false;
    uint64_t m_frame = 0;
};

} // namespace morvale::bench
