#pragma once

#include "engine/anim/Curve.h"
#include "engine/render/Texture.h"
#include "engine/scene/Class.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// How a clip's time runs past its end.
enum class EClipWrap : uint8_t
{
    /// Plays to the end once; a player stops there.
    Once,
    Loop,
    PingPong,
    /// Holds the last frame and keeps playing.
    ClampForever,
};

/// What a track drives, found from its class and field. Transform placement and the object's active flag have their
/// own kinds, applied through their setters so that the world placement and the hooks follow.
enum class ETrackKind : uint8_t
{
    Float,
    Int,
    Bool,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Sprite,
    Position,
    Rotation,
    Scale,
    Active,
};

/// How many curves a kind takes at most (0 for sprite keys).
int ChannelCount(ETrackKind a_kind);

/// A sprite that a sprite track shows from a time on. Written as [time, "SpriteName"].
struct SpriteKey
{
    float time = 0;
    std::shared_ptr<Sprite> sprite;
};

/// One animated value: a field of a component on the object at a path under the animated object ("" for the object
/// itself, "Body/Arm" below it). The field's type says how its curves apply: one curve for a number (a bool is on from
/// 0.5, an int is rounded), one per channel for a vector or colour (channels past the last curve are left alone), and
/// sprite keys for a sprite field. Class "Object" with field "active" switches the object on and off.
struct ClipTrack
{
    std::string path;
    std::string component;
    std::string field;
    std::vector<Curve> curves;
    std::vector<SpriteKey> sprites;
    /// Where content wrote the track, for the errors of binding it.
    SourceLocation where;

    static void Describe(Class<ClipTrack>& a_class);
    /// Throws ContentError at the track when its class or field is unknown or of a type that cannot be animated.
    ETrackKind Kind() const;
    /// Throws ContentError at the track when its class or field is unknown, or its curves do not fit the field.
    void Validate() const;
};

/// An operation sent (through Object::SendMessage) to the animated object when playback passes a time.
struct ClipEvent
{
    float time = 0;
    std::string operation;
    MessageArg argument;
};

/// An animation as content writes it: tracks of curves over a length of time, and timed events. Key times are in
/// seconds; the frame rate is the one it was drawn at, so that tools and game code can speak in frames.
class AnimationClip : public Reflected
{
public:
    std::string name;
    /// Seconds; 0 means up to the last key or event.
    float length = 0;
    float frameRate = 60;
    EClipWrap wrap = EClipWrap::Once;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    float Length() const;
    bool IsLooping() const { return wrap == EClipWrap::Loop || wrap == EClipWrap::PingPong; }
    /// The time within the clip at a_playTime seconds of playback, by the wrap mode.
    float LocalTime(float a_playTime) const;
    /// The frame shown at a time, from 0.
    int FrameAt(float a_time) const { return ToInt(a_time * frameRate + 0.0001f); }

    /// The events that playback passes between two points of its own (unwrapped) time, in order: those in
    /// (a_from, a_to], and at a_from too when a_includeFrom (playback's first step). Each time that playback reaches an
    /// event counts once, so a looping clip repeats its events and a ping-pong turn does not double its end events.
    void CollectEvents(float a_from, float a_to, bool a_includeFrom, std::vector<const ClipEvent*>& a_found) const;

    /// Checks every track and sorts the events; throws ContentError naming the file and line. (Reading the tracks
    /// checks them too, so a clip read as any data object is checked.)
    void Validate(const SourceLocation& a_where);

    /// Reads and checks a clip written in content.
    static std::shared_ptr<AnimationClip> Load(const Value& a_data, ReadContext& a_context);

    static void Describe(Class<AnimationClip>& a_class);
};

template <>
struct FieldTraits<SpriteKey>
{
    static void Read(SpriteKey& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(SpriteKey& a_field, const SpriteKey& a_source, CopyContext&) { a_field = a_source; }
};

template <>
struct FieldTraits<ClipTrack>
{
    static void Read(ClipTrack& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(ClipTrack& a_field, const ClipTrack& a_source, CopyContext&) { a_field = a_source; }
};

/// Written as {time, operation, argument} or [time, operation, argument]; the argument is optional.
template <>
struct FieldTraits<ClipEvent>
{
    static void Read(ClipEvent& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(ClipEvent& a_field, const ClipEvent& a_source, CopyContext&) { a_field = a_source; }
};

} // namespace engine
