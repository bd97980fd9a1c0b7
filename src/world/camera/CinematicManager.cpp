/*
 * Drives timed steps from a clock that advances only while a cinematic plays. PlayCinematic hands
 * over the steps, each Manage starts those that are due, and playback ends once no step waits and
 * no started routine remains. CinematicState works apart from this and goes through CameraManager.
 */
#include "world/camera/CinematicManager.h"

#include "core/Core.h"
#include "core/Root.h"
#include "engine/platform/Clock.h"
#include "world/camera/CameraManager.h"

namespace morvale
{

float CinematicStep::StepTimeSinceStart() const
{
    const CinematicManager* cinematics = Core::Instance().cinematicManager.get();
    // Without a manager the clock counts as 0, so a step timed at 2 reads -2.
    return (cinematics ? cinematics->CinematicTimeSinceStart() : 0.0f) - startTiming;
}

engine::Routine MoveCamera::Action()
{
    co_await engine::NextFrame();
}

void CinematicManager::Enter()
{
    m_time = 0;
    m_isPlaying = false;
}

void CinematicManager::Manage()
{
    if (!m_isPlaying)
        return;
    m_time += engine::Clock::Get().DeltaTime();
    CheckSteps();
    if (coroutineList.empty() && m_cinematicStepList.empty())
    {
        m_time = 0;
        m_isPlaying = false;
    }
}

void CinematicManager::CheckSteps()
{
    Root* root = Core::Instance().GetRoot();
    // Backwards, so erasing entry i leaves the indices still to visit valid; steps due in the same
    // frame therefore start last to first.
    for (size_t i = m_cinematicStepList.size(); i-- > 0;)
    {
        const std::shared_ptr<CinematicStep> step = m_cinematicStepList[i];
        if (m_time < step->startTiming)
            continue;
        m_cinematicStepList.erase(m_cinematicStepList.begin() + static_cast<std::ptrdiff_t>(i));
        engine::Routine routine = step->Action();
        // The step object lives as long as its routine: the routine's frame points into it.
        routine.GetState()->onEnd = [step] {};
        // The root gets a second handle on the same state, which lets IsDone below see its
        // progress.
        if (root)
            root->StartRoutine(engine::Routine(routine.GetState()));
        coroutineList.push_back(std::move(routine));
    }
    // A finished step's routine counts as an empty entry.
    std::erase_if(coroutineList, [](const engine::Routine& a_routine) { return a_routine.IsDone(); });
}

void CinematicManager::StopCinematic()
{
    // Clearing the list alone would not end the routines, as the root holds its own handles. The
    // next Manage finds both lists empty and resets the clock.
    for (engine::Routine& routine : coroutineList)
        if (const auto& state = routine.GetState())
            state->done = true;
    coroutineList.clear();
    m_cinematicStepList.clear();
}

void CinematicManager::PlayCinematic(std::vector<std::shared_ptr<CinematicStep>> a_steps)
{
    m_cinematicStepList = std::move(a_steps);
    m_time = 0;
    m_isPlaying = true;
}

void CinematicState::Enter()
{
    AbstractState::Enter();
    CameraManager* camera = CameraManager::Instance();
    if (!camera)
        return;
    camera->OnCinematicFinishAction.Add(this, &CinematicState::OnCinematicFinish);
    camera->PlayCameraAnimation(animId);
}

void CinematicState::OnCinematicFinish()
{
    if (CameraManager* camera = CameraManager::Instance())
        camera->OnCinematicFinishAction.Remove(this, &CinematicState::OnCinematicFinish);
}

} // namespace morvale
