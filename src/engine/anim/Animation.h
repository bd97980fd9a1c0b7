#pragma once

#include "engine/anim/ClipBinding.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// A simple player: plays one of its clips by name on its object, frame by frame, delivering the clip's events. When a
/// clip that plays once reaches its end, the object is sent the `onEnd` operation (if named) and Ended is raised.
class Animation : public Component
{
public:
    /// Played by Play() and, with playAutomatically, when the component starts.
    std::shared_ptr<AnimationClip> clip;
    /// The others that Play(name) may choose from (the default clip may be named too).
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    float speed = 1;
    /// An operation sent to the object when a clip ends.
    std::string onEnd;

    Event<> Ended;

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays a clip by name from its start; false when there is no such clip.
    bool Play(const std::string& a_name);
    void Stop();
    bool IsPlaying() const { return m_playing != nullptr; }
    bool IsPlaying(const std::string& a_name) const { return m_playing && m_playing->name == a_name; }
    const AnimationClip* Playing() const { return m_playing.get(); }
    /// Seconds since the clip began (unwrapped).
    float Time() const { return m_time; }

    void Start() override;
    void Update() override;

    static void Describe(Class<Animation>& a_class);

private:
    bool PlayClip(const std::shared_ptr<AnimationClip>& a_clip);
    const ClipBinding& BindingFor(const std::shared_ptr<AnimationClip>& a_clip);
    /// For content and messages; takes its text by value, as a bound operation's argument is a temporary.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void PlayByName(std::string a_name) { Play(a_name); }
    void PlayDefault() { Play(); }

    std::map<const AnimationClip*, ClipBinding> m_bindings;
    std::shared_ptr<AnimationClip> m_playing;
    float m_time = 0;
    /// False until the first step of a play, which delivers the events at its start as well.
    bool m_stepped = false;
    /// Rises with each Play and Stop, so that an event handler that starts another clip ends the step in progress.
    uint64_t m_playCount = 0;
};

} // namespace engine
