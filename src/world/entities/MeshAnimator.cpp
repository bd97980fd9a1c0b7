/*
 * Plays animations made of one mesh per frame by swapping the mesh of a filter and of its shadow.
 * ResetMeshAnimator builds the caches and enters the controller's first state; ChangeState then
 * selects a state and one of its clips at random. Each ManageAnimator call handles the clip's end,
 * shows the frame for the current time, moves the effect anchors, advances the time and fires the
 * events it passed. Events go out as messages to the object, and PlayFX and PlaySound are
 * registered under names that such messages can carry.
 */
#include "world/entities/MeshAnimator.h"

#include "engine/graphics/Mesh.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "world/entities/WorldRandom.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

namespace
{
// A single value holds for the whole clip, and a list shorter than the clip keeps its last value:
// with three values, frame 5 reads index 2. The list must not be empty, since size() - 1 would
// wrap around; callers check that first.
template <class T>
const T& AtFrame(const std::vector<T>& a_values, size_t a_frame)
{
    return a_values.size() == 1 ? a_values.front() : a_values[std::min(a_frame, a_values.size() - 1)];
}
} // namespace

// Runs once, on the controller present at the first reset.
void MeshAnimator::BuildCaches()
{
    if (m_cachesBuilt)
        return;
    m_cachesBuilt = true;
    int anchorCount = 0;
    for (const MeshAnimatorData& data : meshAnimatorController->meshAnimatorData)
    {
        // The cache points into the controller's own vector, so that vector must not grow or be
        // replaced while the animator lives. If two entries share a state, the later one wins.
        meshAnimatorDataCache[data.state] = &data;
        for (const std::shared_ptr<MeshAnimationClip>& clip : data.clips)
            if (clip)
                anchorCount = std::max<int>(anchorCount, clip->trsfCount);
    }
    // The bound is inclusive, so the largest trsfCount of 2 makes anchors 0, 1 and 2. PlayFX and
    // ManageAnimator use trsfId as the index into this list.
    for (int i = 0; i <= anchorCount; ++i)
    {
        engine::Object& anchor = engine::World::Get().CreateObject("Transform #" + std::to_string(i), &GetObject());
        cachedTransforms.emplace_back(&anchor.GetTransform());
    }
}

void MeshAnimator::ResetMeshAnimator()
{
    if (!meshAnimatorController || meshAnimatorController->meshAnimatorData.empty())
        return;
    BuildCaches();
    if (engine::MeshRenderer* renderer = mRenderer.Get())
        renderer->sortingLayer = sortingLayerName;
    if (engine::MeshRenderer* shadow = shadowMRenderer.Get())
        shadow->sortingLayer = sortingLayerName;
    // These resets are not left to ChangeState, which returns early when the first state is
    // already current and loops.
    m_animSpeed = 1;
    m_currentAnimTime = 0;
    m_lastAnimTime = 0;
    ResetSoundTrace();
    ResetLoopedSound();
    ChangeState(meshAnimatorController->meshAnimatorData.front().state);
}

EMeshAnimatorState MeshAnimator::CurrentState() const
{
    return m_currentData ? m_currentData->state : EMeshAnimatorState::None;
}

// Needs a current state. Without clips the current clip becomes null, which makes ManageAnimator
// idle.
void MeshAnimator::PickClip()
{
    const auto& clips = m_currentData->clips;
    m_currentClip =
        clips.empty() ? nullptr : clips[static_cast<size_t>(WorldRandom().Range(0, static_cast<int>(clips.size())))];
}

// Asking again for a looping state changes nothing, so a caller may repeat Walk without restarting
// it. Asking again for a state that does not loop replays it from 0 with a newly picked clip.
void MeshAnimator::ChangeState(EMeshAnimatorState a_state)
{
    if (!m_currentData || a_state != m_currentData->state)
    {
        const auto found = meshAnimatorDataCache.find(a_state);
        if (found != meshAnimatorDataCache.end())
        {
            m_currentData = found->second;
            PickClip();
        }
        else
        {
            // A state without data stops the animator; the mesh last shown stays in the filter.
            m_currentData = nullptr;
            m_currentClip = nullptr;
        }
        m_currentAnimTime = 0;
        m_lastAnimTime = 0;
        ResetSoundTrace();
        ResetLoopedSound();
        return;
    }
    if (m_currentData->loop)
        return;
    ResetSoundTrace();
    ResetLoopedSound();
    PickClip();
    m_currentAnimTime = 0;
    m_lastAnimTime = 0;
}

void MeshAnimator::ManageAnimator()
{
    if (!m_currentData || !m_currentClip)
        return;
    bool looped = false;
    if (m_currentAnimTime >= m_currentClip->clipLength)
    {
        if (m_currentData->loop)
        {
            // The new clip is picked first because the leftover time is wrapped by its length:
            // 1.25 on a clip of length 1 continues at 0.25. A wrap stops no looped sound, unlike a
            // change of state.
            PickClip();
            m_lastAnimTime = 0;
            m_currentAnimTime = std::fmod(m_currentAnimTime, m_currentClip->clipLength);
            looped = true;
        }
        else
            ChangeState(m_currentData->exitState);
        // The exit state may have no data or no clips.
        if (!m_currentData || !m_currentClip)
            return;
    }

    const MeshAnimationClip& clip = *m_currentClip;
    const int meshCount = static_cast<int>(clip.meshes.size());
    if (meshCount > 0)
    {
        // Time 0.5 in a clip of length 2 with 8 meshes gives 0.25 * 8 = frame 2, or frame 5 when
        // reversed.
        int frame = static_cast<int>(std::floor(m_currentAnimTime / clip.clipLength * static_cast<float>(meshCount)));
        frame = std::clamp(frame, 0, meshCount - 1);
        if (m_currentData->reverseAnimation)
            frame = meshCount - 1 - frame;
        const std::shared_ptr<engine::Mesh>& mesh = clip.meshes[static_cast<size_t>(frame)];
        // Only a new frame touches the renderers, so that a held frame costs nothing to draw again.
        if (engine::MeshFilter* filter = mFilter.Get(); filter && filter->mesh != mesh)
        {
            filter->mesh = mesh;
            if (engine::MeshRenderer* renderer = mRenderer.Get())
                renderer->Refresh();
        }
        if (engine::MeshFilter* shadow = shadowMFilter.Get(); shadow && shadow->mesh != mesh)
        {
            shadow->mesh = mesh;
            if (engine::MeshRenderer* renderer = shadowMRenderer.Get())
                renderer->Refresh();
        }
        // Stored after the reversal, so it is the index of the mesh on show.
        m_shownFrame = frame;

        // Anchors follow the mesh index, so they run backwards with a reversed clip. An empty list
        // leaves that part of the anchor as it was.
        for (const AdditionalFXInfo& info : clip.additionalFXInfos)
        {
            if (info.trsfId >= cachedTransforms.size())
                continue;
            engine::Transform* anchor = cachedTransforms[info.trsfId].Get();
            if (!anchor)
                continue;
            const auto index = static_cast<size_t>(frame);
            if (!info.positions.empty())
                anchor->SetLocalPosition(AtFrame(info.positions, index));
            if (!info.rotations.empty())
                anchor->SetLocalEuler(AtFrame(info.rotations, index));
            if (!info.scales.empty())
                anchor->SetLocalScale(AtFrame(info.scales, index));
        }
    }

    // After a wrap the window for events must start at 0: with 0.25 left over, an event at 0.1
    // would otherwise be skipped.
    if (!looped)
        m_lastAnimTime = m_currentAnimTime;
    // Time moves after the frame is shown, so a new state starts on its first frame. A step of
    // 0.05 at speed 1 and speedFactor 2 adds 0.1.
    m_currentAnimTime += engine::Clock::Get().DeltaTime() * m_animSpeed * clip.speedFactor;

    if (clip.events.empty())
        return;
    // The clip is held: an event may change state and drop the current clip.
    const std::shared_ptr<MeshAnimationClip> playing = m_currentClip;
    // Both ends of the window count, so an event at 0 fires in the first call. The times are read
    // anew for each event: once one has restarted the animation, both are 0 and the old clip's
    // later events no longer match.
    for (const MeshAnimationEvent& event : playing->events)
        if (m_lastAnimTime <= event.callAt && event.callAt <= m_currentAnimTime)
            FireEvent(event.functionName, event.intArg);
}

void MeshAnimator::FireEvent(const std::string& a_name, int32_t a_argument)
{
    GetObject().SendMessage(a_name, engine::MessageArg(a_argument));
}

// The index refers to the clip current at the time of the call. ManageAnimator moves the anchors
// before it fires events, so the effect starts from the pose of the frame on show.
void MeshAnimator::PlayFX(int32_t a_index)
{
    if (!m_currentClip || a_index < 0 || static_cast<size_t>(a_index) >= m_currentClip->additionalFXInfos.size())
        return;
    const AdditionalFXInfo& info = m_currentClip->additionalFXInfos[static_cast<size_t>(a_index)];
    if (info.trsfId >= cachedTransforms.size() || !cachedTransforms[info.trsfId])
        return;
    SpawnAnimationFx(info.entityNames, *cachedTransforms[info.trsfId], info.relative, info.maxAngleOffset,
                     info.maxPosOffset, info.moveDist);
}

// Looped sounds are kept in m_loopedAudioObjects, through which ResetLoopedSound later stops them.
void MeshAnimator::PlaySound(int32_t a_index)
{
    if (!m_currentClip || a_index < 0 || static_cast<size_t>(a_index) >= m_currentClip->additionalSoundInfo.size())
        return;
    PlayAdditionalSound(m_currentClip->additionalSoundInfo[static_cast<size_t>(a_index)], m_loopedAudioObjects);
}

void MeshAnimator::ResetSoundTrace()
{
    if (m_currentClip)
        for (AdditionalSoundInfo& info : m_currentClip->additionalSoundInfo)
            info.alreadyPlayed = false;
}

void MeshAnimator::ResetLoopedSound()
{
    StopLoopedSounds(m_loopedAudioObjects);
}

void MeshAnimationEvent::Describe(engine::Class<MeshAnimationEvent>& a_class)
{
    a_class.Field("functionName", &MeshAnimationEvent::functionName)
        .Field("callAt", &MeshAnimationEvent::callAt)
        .Field("intArg", &MeshAnimationEvent::intArg);
}

// Each mesh lasts clipLength divided by the number of meshes, before the speed factors: length 1
// with 10 meshes gives 0.1.
void MeshAnimationClip::Describe(engine::Class<MeshAnimationClip>& a_class)
{
    a_class.Field("speedFactor", &MeshAnimationClip::speedFactor)
        .Field("meshes", &MeshAnimationClip::meshes)
        .Field("additionalFXInfos", &MeshAnimationClip::additionalFXInfos)
        .Field("additionalSoundInfo", &MeshAnimationClip::additionalSoundInfo)
        .Field("trsfCount", &MeshAnimationClip::trsfCount)
        .Field("clipLength", &MeshAnimationClip::clipLength)
        .Field("events", &MeshAnimationClip::events);
}

// The exitState is followed only when loop is false.
void MeshAnimatorData::Describe(engine::Class<MeshAnimatorData>& a_class)
{
    a_class.Field("state", &MeshAnimatorData::state)
        .Field("clips", &MeshAnimatorData::clips)
        .Field("loop", &MeshAnimatorData::loop)
        .Field("forceFullAnim", &MeshAnimatorData::forceFullAnim)
        .Field("reverseAnimation", &MeshAnimatorData::reverseAnimation)
        .Field("exitState", &MeshAnimatorData::exitState);
}

void MeshAnimatorController::Describe(engine::Class<MeshAnimatorController>& a_class)
{
    a_class.Field("meshAnimatorData", &MeshAnimatorController::meshAnimatorData);
}

void MeshAnimator::Describe(engine::Class<MeshAnimator>& a_class)
{
    a_class.Field("meshAnimatorController", &MeshAnimator::meshAnimatorController)
        .Field("mFilter", &MeshAnimator::mFilter)
        .Field("mRenderer", &MeshAnimator::mRenderer)
        .Field("shadowMFilter", &MeshAnimator::shadowMFilter)
        .Field("shadowMRenderer", &MeshAnimator::shadowMRenderer)
        .Field("sortingLayerName", &MeshAnimator::sortingLayerName)
        .Field("color", &MeshAnimator::color)
        .Operation("PlayFX", &MeshAnimator::PlayFX)
        .Operation("PlaySound", &MeshAnimator::PlaySound);
}

} // namespace morvale
