#pragma once

#include "core/modes/AbstractState.h"
#include "engine/base/Math.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morvale
{

/// One timed step of a cinematic: its routine starts once the cinematic clock reaches `startTiming`.
class CinematicStep
{
public:
    explicit CinematicStep(float a_startTiming) : startTiming(a_startTiming) {}
    virtual ~CinematicStep() = default;

    /// Seconds on the cinematic clock.
    float startTiming = 0;
    /// Seconds since the step started, on the cinematic clock of Core's cinematic manager.
    float StepTimeSinceStart() const;

    virtual engine::Routine Action() = 0;
};

/// A camera move of a cinematic. Its action waits one frame; the positions and duration are carried for the
/// cinematics that will use them.
class MoveCamera : public CinematicStep
{
public:
    MoveCamera(float a_startTiming, float a_duration, engine::Vec3 a_startPos, engine::Vec3 a_endPos)
        : CinematicStep(a_startTiming), duration(a_duration), startPos(a_startPos), endPos(a_endPos)
    {
    }

    float duration = 0;
    engine::Vec3 startPos{};
    engine::Vec3 endPos{};

    engine::Routine Action() override;
};

/// Plays cinematics: lists of timed steps started on a clock of their own, each step's routine running on the root.
/// Core creates it at start-up, calls Manage every frame and StopCinematic at quit.
class CinematicManager
{
public:
    bool IsPlaying() const { return m_isPlaying; }
    /// Seconds.
    float CinematicTimeSinceStart() const { return m_time; }
    /// Handles of the step routines started, in start order.
    std::vector<engine::Routine> coroutineList;

    void Enter();
    void Manage();
    void CheckSteps();
    void StopCinematic();
    void Exit() { StopCinematic(); }
    void PlayCinematic(std::vector<std::shared_ptr<CinematicStep>> a_steps);

    /// The steps not yet started.
    const std::vector<std::shared_ptr<CinematicStep>>& Steps() const { return m_cinematicStepList; }

private:
    std::vector<std::shared_ptr<CinematicStep>> m_cinematicStepList;
    bool m_isPlaying = false;
    float m_time = 0;
};

/// A state that plays one camera animation of the map.
class CinematicState : public AbstractState
{
public:
    /// The index of the camera animation played.
    static inline uint8_t animId = 0;

    void Enter() override;
    void OnCinematicFinish();
};

} // namespace morvale
