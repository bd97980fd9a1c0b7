/*
 * Reads clips from content, checks them, and answers questions of time about them. Each
 * FieldTraits reader refuses a malformed value at its own place in the content; a track validates
 * itself once read, and Load then validates the clip as a whole. In playback, LocalTime maps the
 * running time to a time within the clip, while CollectEvents works on the unwrapped time, since
 * only that tells one pass from the next. Both rest on Length, which is worked out anew on each
 * call when the clip states none.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// A frame that skips further than this many passes of a looping clip delivers only the last ones.
constexpr int MAX_EVENT_PASSES = 64;

} // namespace

// The upper limit that Validate sets on a track's curves. The default covers the kinds with a
// single value: Float, Int, Bool and Active. A new kind with more channels needs a case here, or
// its further curves are refused.
int ChannelCount(ETrackKind a_kind)
{
    switch (a_kind)
    {
    case ETrackKind::Vec2:
        return 2;
    case ETrackKind::Vec3:
    case ETrackKind::Position:
    case ETrackKind::Rotation:
    case ETrackKind::Scale:
        return 3;
    case ETrackKind::Vec4:
    case ETrackKind::Color:
        return 4;
    case ETrackKind::Sprite:
        return 0;
    default:
        return 1;
    }
}

void ClipTrack::Describe(Class<ClipTrack>& a_class)
{
    a_class.Field("path", &ClipTrack::path)
        .Field("class", &ClipTrack::component)
        .Field("field", &ClipTrack::field)
        .Field("curves", &ClipTrack::curves)
        .Field("sprites", &ClipTrack::sprites);
}

// Looks the class and field up in the registry on each call, so a component class must be
// registered before content that animates it is read.
ETrackKind ClipTrack::Kind() const
{
    if (component == "Object")
    {
        if (field != "active")
            throw ContentError(where, "an object track animates \"active\" only, not \"" + field + "\"");
        return ETrackKind::Active;
    }
    const ClassInfo* info = ClassRegistry::Find(component);
    if (!info || !info->isComponent)
        throw ContentError(where, "no component class \"" + component + "\"");
    const FieldInfo* described = info->FindField(field);
    if (!described)
        throw ContentError(where, "class " + component + " has no field \"" + field + "\"");
    // Placement is picked by field name before types are compared; by type alone these would count
    // as ordinary fields and bypass the setters. Other Transform fields fall through to the type
    // tests.
    if (info->IsA(ClassRegistry::Of(typeid(Transform))))
    {
        if (field == "position")
            return ETrackKind::Position;
        if (field == "rotation")
            return ETrackKind::Rotation;
        if (field == "scale")
            return ETrackKind::Scale;
    }
    // Types must match exactly, with no conversion: a double field, for instance, ends at the
    // error below.
    const std::type_index type = described->type;
    if (type == typeid(float))
        return ETrackKind::Float;
    if (type == typeid(int))
        return ETrackKind::Int;
    if (type == typeid(bool))
        return ETrackKind::Bool;
    if (type == typeid(Vec2))
        return ETrackKind::Vec2;
    if (type == typeid(Vec3))
        return ETrackKind::Vec3;
    if (type == typeid(Vec4))
        return ETrackKind::Vec4;
    if (type == typeid(Color))
        return ETrackKind::Color;
    if (type == typeid(std::shared_ptr<Sprite>))
        return ETrackKind::Sprite;
    throw ContentError(where, "field " + component + "." + field + " is of a type that cannot be animated");
}

void ClipTrack::Validate() const
{
    const ETrackKind kind = Kind();
    if (kind == ETrackKind::Sprite)
    {
        if (sprites.empty() || !curves.empty())
            throw ContentError(where, "a sprite track has sprite keys and no curves");
        // Equal neighbouring times pass; only a falling one is refused. Length depends on this
        // order when it takes the last key as the latest.
        for (size_t i = 1; i < sprites.size(); ++i)
            if (sprites[i].time < sprites[i - 1].time)
                throw ContentError(where, "sprite keys must be in rising time order");
        return;
    }
    const int channels = ChannelCount(kind);
    // Fewer curves than channels are accepted: a Vec3 field takes one, two or three, and a fourth
    // is an error.
    if (curves.empty() || static_cast<int>(curves.size()) > channels || !sprites.empty())
        throw ContentError(where, "field " + component + "." + field + " takes 1 to " + std::to_string(channels) +
                                      (channels == 1 ? " curve" : " curves") + " and no sprite keys");
}

// A stated length wins even over later keys. Otherwise the latest key or event decides: curves
// ending at 1.2, a last sprite key at 0.8 and an event at 1.5 give 1.5. A clip with none of these
// has length 0.
float AnimationClip::Length() const
{
    if (length > 0)
        return length;
    float last = 0;
    for (const ClipTrack& track : tracks)
    {
        for (const Curve& curve : track.curves)
            last = std::max(last, curve.EndTime());
        if (!track.sprites.empty())
            last = std::max(last, track.sprites.back().time);
    }
    for (const ClipEvent& event : events)
        last = std::max(last, event.time);
    return last;
}

float AnimationClip::LocalTime(float a_playTime) const
{
    const float clipLength = Length();
    switch (wrap)
    {
    case EClipWrap::Loop:
        return WrapTime(a_playTime, clipLength, EWrap::Loop);
    case EClipWrap::PingPong:
        return WrapTime(a_playTime, clipLength, EWrap::PingPong);
    // Both hold the end time here. The difference lies in the player: Animation stops a Once clip
    // at its end and lets a ClampForever clip run on.
    case EClipWrap::Once:
    case EClipWrap::ClampForever:
        break;
    }
    return WrapTime(a_playTime, clipLength, EWrap::Clamp);
}

void AnimationClip::CollectEvents(float a_from, float a_to, bool a_includeFrom,
                                  std::vector<const ClipEvent*>& a_found) const
{
    // Written as a negation so that a NaN bound is turned away too. A window that runs backwards,
    // as a negative speed gives, finds nothing.
    if (events.empty() || !(a_to >= a_from))
        return;
    // Each event's times of playback in the window; sorted at the end, so the events may be written in any order.
    std::vector<std::pair<float, const ClipEvent*>> passed;
    const auto consider = [&](float a_at, const ClipEvent& a_event)
    {
        // Leaving the start out lets consecutive steps meet without overlap: an event at 0.5 falls
        // in (0, 0.5] and not again in (0.5, 1].
        if ((a_at > a_from || (a_includeFrom && a_at == a_from)) && a_at <= a_to)
            passed.emplace_back(a_at, &a_event);
    };
    const float clipLength = Length();
    // Without looping, event times are playback times already. A looping clip of zero length is
    // treated the same way, which keeps the divisions below from dividing by zero.
    if (!IsLooping() || !(clipLength > 0))
        for (const ClipEvent& event : events)
            consider(event.time, event);
    else
    {
        // Finds the passes that the window touches. With length 2 and a window from 1.5 to 4.5
        // these are passes 0 to 2; a looping event at 1 then falls at 1, 3 and 5, and only 3 lies
        // inside.
        const int lastPass = ToInt(std::floor(a_to / clipLength));
        const int firstPass = std::max({0, ToInt(std::floor(a_from / clipLength)), lastPass - MAX_EVENT_PASSES});
        for (int pass = firstPass; pass <= lastPass; ++pass)
        {
            const float start = static_cast<float>(pass) * clipLength;
            // Ping-pong: even passes run forwards, odd ones backwards. A turn is the end of one pass and the start
            // of the next, so an event that sits on it belongs to the pass that arrives there.
            const bool backwards = wrap == EClipWrap::PingPong && pass % 2 == 1;
            for (const ClipEvent& event : events)
            {
                // With length 2 in ping-pong, an event at 2 is reached at 2 by pass 0, and pass 1,
                // which would start on it, skips it. An event at 0 is reached at 4 by pass 1 and
                // skipped by pass 2. Pass 0 keeps its offset of 0, so that the first step can
                // deliver an event at the very start.
                const float offset = backwards ? clipLength - event.time : event.time;
                if (wrap == EClipWrap::PingPong && offset == 0 && pass > 0)
                    continue;
                consider(start + offset, event);
            }
        }
    }
    // Events due at the same moment keep the order in which they were gathered.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const auto& a_left, const auto& a_right) { return a_left.first < a_right.first; });
    // Adds to what the caller's list already holds. The pointers lead into this clip's own events
    // and are good only while that list is unchanged.
    for (const auto& [at, event] : passed)
        a_found.push_back(event);
}

// Not const, as it also puts the events in order. A length of 0 passes, since it asks for the
// length to be derived.
void AnimationClip::Validate(const SourceLocation& a_where)
{
    if (!std::isfinite(length) || length < 0)
        throw ContentError(a_where, "clip " + name + ": the length must be a number of seconds, not negative");
    // The negated comparison refuses NaN as well as zero and negative rates.
    if (!(frameRate > 0) || !std::isfinite(frameRate))
        throw ContentError(a_where, "clip " + name + ": the frame rate must be above 0");
    for (const ClipTrack& track : tracks)
        track.Validate();
    for (const ClipEvent& event : events)
        if (!std::isfinite(event.time) || event.time < 0)
            throw ContentError(a_where, "clip " + name + ": event " + event.operation + " has a bad time");
    // Stable, so events written with equal times are still sent in the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a_left, const ClipEvent& a_right) { return a_left.time < a_right.time; });
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const Value& a_data, ReadContext& a_context)
{
    auto clip = std::make_shared<AnimationClip>();
    ClassRegistry::Of(typeid(AnimationClip)).Read(clip.get(), a_data, a_context);
    // Run after reading because it looks at the filled fields together; its errors point at the
    // clip's place in the content.
    clip->Validate(a_data.Where());
    return clip;
}

void AnimationClip::Describe(Class<AnimationClip>& a_class)
{
    a_class.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("frameRate", &AnimationClip::frameRate)
        .Field("wrap", &AnimationClip::wrap)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
}

void FieldTraits<SpriteKey>::Read(SpriteKey& a_field, const Value& a_value, ReadContext& a_context)
{
    const auto& items = a_value.AsList();
    if (items.size() != 2)
        a_value.Fail("expected a sprite key as [time, \"SpriteName\"]");
    a_field.time = static_cast<float>(items[0].AsNumber());
    if (!std::isfinite(a_field.time))
        items[0].Fail("a sprite key's time must be finite");
    FieldTraits<std::shared_ptr<Sprite>>::Read(a_field.sprite, items[1], a_context);
}

void FieldTraits<ClipTrack>::Read(ClipTrack& a_field, const Value& a_value, ReadContext& a_context)
{
    // Clears what the field held before, so that keys absent from the content fall back to their
    // defaults.
    a_field = {};
    StructInfo<ClipTrack>().Read(&a_field, a_value, a_context);
    // Must come before Validate, whose errors are reported at this location.
    a_field.where = a_value.Where();
    a_field.Validate();
}

namespace
{

MessageArg ReadArgument(const Value& a_value)
{
    switch (a_value.Kind())
    {
    case Value::EKind::Null:
        return {};
    case Value::EKind::Bool:
        return a_value.AsBool();
    case Value::EKind::String:
        return a_value.AsString();
    case Value::EKind::Number:
    {
        // A whole number is an int argument; the receiving operation converts it if it wants a float.
        const double number = a_value.AsNumber();
        // The bound is tested first, so the cast to int stays in range. Thus 3 becomes an int and
        // 2.5 a float, while 3000000000, though whole, is too large and becomes a float.
        if (std::abs(number) < 2147483647.0 && number == std::floor(number))
            return static_cast<int>(number);
        return static_cast<float>(number);
    }
    default:
        a_value.Fail("an event's argument is a number, a bool or a text");
    }
}

} // namespace

// Both written forms are reduced to the same three pointers, so the checks and conversions after
// them exist only once. A null argument pointer means that none was written.
void FieldTraits<ClipEvent>::Read(ClipEvent& a_field, const Value& a_value, ReadContext&)
{
    a_field = {};
    const Value* time = nullptr;
    const Value* operation = nullptr;
    const Value* argument = nullptr;
    if (a_value.IsList())
    {
        const auto& items = a_value.AsList();
        if (items.size() < 2 || items.size() > 3)
            a_value.Fail("expected an event as [time, operation] or [time, operation, argument]");
        time = &items[0];
        operation = &items[1];
        argument = items.size() == 3 ? &items[2] : nullptr;
    }
    else
    {
        // Unknown keys are refused, so a misspelt "argument" is reported instead of being silently
        // dropped.
        for (const auto& [key, item] : a_value.AsMap())
            if (key != "time" && key != "operation" && key != "argument")
                item.Fail("an event has time, operation and argument, not \"" + key + "\"");
        time = a_value.Find("time");
        operation = a_value.Find("operation");
        argument = a_value.Find("argument");
        if (!time || !operation)
            a_value.Fail("an event needs a time and an operation");
    }
    // Only converted here; AnimationClip::Validate refuses times that are negative or not finite.
    a_field.time = static_cast<float>(time->AsNumber());
    a_field.operation = operation->AsString();
    if (a_field.operation.empty())
        operation->Fail("an event's operation needs a name");
    // Without an argument the field keeps its default, which is also what a written null gives.
    if (argument)
        a_field.argument = ReadArgument(*argument);
}

} // namespace engine
