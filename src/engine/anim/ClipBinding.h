#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine
{

class Object;
class Component;

/// A clip resolved onto one animated object: each track's object, component and field address found once, so that
/// sampling does no look-up by name. A track whose path, class or field finds nothing is reported once (through the
/// World's failure handler) and skipped; a track whose target has since been destroyed is skipped quietly.
class ClipBinding
{
public:
    ClipBinding() = default;
    /// With a_strict, a track that finds nothing throws its ContentError instead (for checking content).
    ClipBinding(std::shared_ptr<const AnimationClip> a_clip, Object& a_root, bool a_strict = false);

    const AnimationClip* Clip() const { return m_clip.get(); }
    size_t BoundTrackCount() const { return m_tracks.size(); }

    /// Applies the clip at a time within it (seconds, already wrapped). With a weight below 1 numeric values move
    /// that far from what they hold now towards the clip's, and discrete ones (bools, ints, sprites, the active flag)
    /// switch once the weight reaches one half; this is how a cross-fade lays one clip over another.
    void Sample(float a_clipTime, float a_weight = 1) const;

    /// Sends the events that playback passes between two of its (unwrapped) times to the animated object.
    void SendEvents(float a_from, float a_to, bool a_includeFrom) const;

private:
    struct Bound
    {
        const ClipTrack* track = nullptr;
        ETrackKind kind = ETrackKind::Float;
        /// The component that holds the field (the transform for the active flag); checked before each write.
        Ref<Component> owner;
        void* address = nullptr;
        /// The owner is an anchored rectangle, whose placement is cached: it is told when a field moves.
        bool placesRect = false;
    };

    std::shared_ptr<const AnimationClip> m_clip;
    Ref<Object> m_root;
    std::vector<Bound> m_tracks;
};

/// Applies a clip to an object at a time of playback (wrapped by the clip's mode), without events. For game code
/// that scrubs an animation; it resolves the tracks on each call, so a caller that samples every frame keeps a
/// ClipBinding instead.
void Sample(const std::shared_ptr<const AnimationClip>& a_clip, Object& a_root, float a_time);

} // namespace engine
