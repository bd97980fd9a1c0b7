/*
 * Plays one clip at a time: each Update advances an unwrapped play time, samples the clip through
 * its cached binding and then sends the events passed. A clip that plays once is stopped before
 * its end is announced, so a listener may start the next one. Starts and stops raise m_playCount,
 * by which Update notices that an event handler changed the playback.
 */
#include "engine/anim/Animation.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"

namespace engine
{

bool Animation::Play()
{
    return PlayClip(clip);
}

bool Animation::Play(const std::string& a_name)
{
    // The default clip is tried first and so wins over a listed clip of the same name.
    if (clip && clip->name == a_name)
        return PlayClip(clip);
    for (const auto& candidate : clips)
        if (candidate && candidate->name == a_name)
            return PlayClip(candidate);
    return false;
}

bool Animation::PlayClip(const std::shared_ptr<AnimationClip>& a_clip)
{
    if (!a_clip)
        return false;
    m_playing = a_clip;
    m_time = 0;
    m_stepped = false;
    ++m_playCount;
    return true;
}

void Animation::Stop()
{
    m_playing = nullptr;
    ++m_playCount;
}

const ClipBinding& Animation::BindingFor(const std::shared_ptr<AnimationClip>& a_clip)
{
    auto found = m_bindings.find(a_clip.get());
    if (found == m_bindings.end())
        found = m_bindings.emplace(a_clip.get(), ClipBinding(a_clip, GetObject())).first;
    return found->second;
}

void Animation::Start()
{
    if (playAutomatically && !m_playing)
        Play();
}

void Animation::Update()
{
    if (!m_playing)
        return;
    // Holds the clip for the whole step, as a handler may call Stop and clear m_playing.
    const std::shared_ptr<AnimationClip> playing = m_playing;
    const uint64_t play = m_playCount;
    const float length = playing->Length();
    const float from = m_time;
    float to = from + Clock::Get().DeltaTime() * speed;
    // With a length of 1, a step from 0.95 to 1.05 is cut to 1, so the last pose is shown exactly
    // and events at 1 are still sent.
    const bool ends = playing->wrap == EClipWrap::Once && to >= length;
    if (ends)
        to = length;
    const ClipBinding& binding = BindingFor(playing);
    binding.Sample(playing->LocalTime(to));
    // Stored before the events go out: a handler that starts a clip resets m_time and m_stepped,
    // and writing them later would undo that.
    m_time = to;
    const bool first = !m_stepped;
    m_stepped = true;
    binding.SendEvents(from, to, first);
    if (m_playCount != play || !ends)
        return;
    Stop();
    if (!onEnd.empty())
        GetObject().SendMessage(onEnd);
    Ended.Raise();
}

void Animation::Describe(Class<Animation>& a_class)
{
    a_class.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed)
        .Field("onEnd", &Animation::onEnd)
        .Operation("Play", &Animation::PlayByName)
        .Operation("PlayDefault", &Animation::PlayDefault)
        .Operation("Stop", &Animation::Stop);
}

} // namespace engine
