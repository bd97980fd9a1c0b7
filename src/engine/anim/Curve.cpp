/*
 * Evaluates keyframed curves and colour gradients at a time, and reads both from content. A curve
 * first folds a time outside its keys back into their range, then finds the two keys around it and
 * interpolates between them. The search relies on keys in rising time order, which the readers
 * enforce; keys filled in by code need Validate for the same guarantee. Equal times are allowed
 * and make a jump.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float WrapTime(float a_time, float a_length, EWrap a_wrap)
{
    // The negated test also catches a NaN length, so the divisions below never see one that is
    // zero, negative or NaN.
    if (!(a_length > 0) || !std::isfinite(a_time))
        return 0;
    switch (a_wrap)
    {
    case EWrap::Loop:
        // Rounding down rather than towards zero keeps negative times in range: -0.25 over length
        // 1 gives 0.75. A whole multiple of the length gives 0, not the length.
        return a_time - std::floor(a_time / a_length) * a_length;
    case EWrap::PingPong:
    {
        // One period runs there and back. With length 2, time 3 lies past the turn and folds to 4
        // - 3 = 1.
        const float doubled = 2 * a_length;
        const float folded = a_time - std::floor(a_time / doubled) * doubled;
        return folded <= a_length ? folded : doubled - folded;
    }
    case EWrap::Clamp:
        break;
    }
    return std::clamp(a_time, 0.0f, a_length);
}

namespace
{

float Segment(const Keyframe& a_from, const Keyframe& a_to, float a_time, ECurveMode a_mode)
{
    const float span = a_to.time - a_from.time;
    // Constant holds the earlier key's value right up to the next key and ignores tangents.
    if (a_mode == ECurveMode::Constant)
        return a_from.value;
    // Two keys at one time leave nothing to interpolate, and dividing by the span would fail.
    if (!(span > 0))
        return a_to.value;
    const float secant = (a_to.value - a_from.value) / span;
    // The slope for a key without tangents of its own: Smooth levels out at the key, otherwise the
    // line to the neighbour is followed.
    const float keyless = a_mode == ECurveMode::Smooth ? 0.0f : secant;
    // Tangents equal to the secant make the cubic a straight line, so one formula serves every mode.
    const float outSlope = a_from.hasTangents ? a_from.outTangent : keyless;
    const float inSlope = a_to.hasTangents ? a_to.inTangent : keyless;
    const float s = (a_time - a_from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite form. Slopes are in value per unit of time, so the span scales them to the 0
    // to 1 range of s. From (0, 0) to (2, 10) at time 0.5, s is 0.25: secant slopes give 2.5, flat
    // ones 1.5625.
    return (2 * s3 - 3 * s2 + 1) * a_from.value + (s3 - 2 * s2 + s) * span * outSlope +
           (-2 * s3 + 3 * s2) * a_to.value + (s3 - s2) * span * inSlope;
}

} // namespace

float Curve::Evaluate(float a_time) const
{
    if (keys.empty())
        return 0;
    if (keys.size() == 1)
        return keys.front().value;
    const float start = StartTime();
    const float length = EndTime() - start;
    // WrapTime counts from zero, so the start is taken off and added back. With keys from 1 to 3
    // and Loop after, 3.5 becomes 1.5. The exact end is not wrapped and gives the last key's
    // value.
    float time = std::isfinite(a_time) ? a_time : start;
    if (time < start)
        time = start + WrapTime(time - start, length, before);
    else if (time > start + length)
        time = start + WrapTime(time - start, length, after);
    // Finds the first key strictly later than the time. Where keys share a time, the segment
    // therefore starts at the last of them, and the jump has already happened at that instant.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float a_t, const Keyframe& a_key) { return a_t < a_key.time; });
    if (next == keys.begin())
        return keys.front().value;
    // Reached at the exact end, and when all keys share one time.
    if (next == keys.end())
        return keys.back().value;
    return Segment(*(next - 1), *next, time, mode);
}

float Curve::EvaluateFraction(float a_fraction) const
{
    // With keys from 2 to 6, fraction 0.25 evaluates at 3. Fractions outside 0 to 1 follow the
    // curve's wrap modes.
    return Evaluate(StartTime() + a_fraction * (EndTime() - StartTime()));
}

void Curve::Validate(const SourceLocation& a_where) const
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const Keyframe& key = keys[i];
        // Finiteness comes first, because a NaN time would slip through the order comparison
        // below.
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
            !std::isfinite(key.outTangent))
            throw ContentError(a_where, "a curve key holds a number that is not finite");
        if (i > 0 && key.time < keys[i - 1].time)
            throw ContentError(a_where, "curve keys must be in rising time order");
    }
}

void Curve::Describe(Class<Curve>& a_class)
{
    a_class.Field("keys", &Curve::keys)
        .Field("mode", &Curve::mode)
        .Field("before", &Curve::before)
        .Field("after", &Curve::after);
}

Color Gradient::Evaluate(float a_fraction) const
{
    if (keys.empty())
        return colors::WHITE;
    const float fraction = std::isfinite(a_fraction) ? a_fraction : 0.0f;
    if (fraction <= keys.front().time)
        return keys.front().color;
    // Takes the first key at or past the fraction, so where two keys share a time, that exact
    // point still shows the earlier colour, unlike in a curve.
    for (size_t i = 1; i < keys.size(); ++i)
        if (fraction <= keys[i].time)
        {
            const Key& from = keys[i - 1];
            const Key& to = keys[i];
            const float span = to.time - from.time;
            return span > 0 ? Lerp(from.color, to.color, (fraction - from.time) / span) : to.color;
        }
    return keys.back().color;
}

void FieldTraits<Keyframe>::Read(Keyframe& a_field, const Value& a_value, ReadContext&)
{
    a_field = {};
    if (a_value.IsMap())
    {
        for (const auto& [key, item] : a_value.AsMap())
        {
            if (key == "time")
                a_field.time = static_cast<float>(item.AsNumber());
            else if (key == "value")
                a_field.value = static_cast<float>(item.AsNumber());
            else if (key == "in")
                a_field.inTangent = static_cast<float>(item.AsNumber());
            else if (key == "out")
                a_field.outTangent = static_cast<float>(item.AsNumber());
            else
                item.Fail("a key has time, value, in and out, not \"" + key + "\"");
            // Either slope alone switches tangents on, and the other then counts with its default.
            a_field.hasTangents = a_field.hasTangents || key == "in" || key == "out";
        }
        return;
    }
    const auto& items = a_value.AsList();
    if (items.size() != 2 && items.size() != 4)
        a_value.Fail("expected a key as [time, value] or [time, value, in, out]");
    a_field.time = static_cast<float>(items[0].AsNumber());
    a_field.value = static_cast<float>(items[1].AsNumber());
    if (items.size() == 4)
    {
        a_field.inTangent = static_cast<float>(items[2].AsNumber());
        a_field.outTangent = static_cast<float>(items[3].AsNumber());
        a_field.hasTangents = true;
    }
}

void FieldTraits<Curve>::Read(Curve& a_field, const Value& a_value, ReadContext& a_context)
{
    a_field = {};
    // A bare number becomes a single key, which Evaluate returns for every time.
    if (a_value.IsNumber())
        a_field.keys.push_back({0, static_cast<float>(a_value.AsNumber())});
    else if (a_value.IsList())
        FieldTraits<std::vector<Keyframe>>::Read(a_field.keys, a_value, a_context);
    else
        StructInfo<Curve>().Read(&a_field, a_value, a_context);
    // Runs after all three written forms, so none can bring in unordered or non-finite keys.
    a_field.Validate(a_value.Where());
}

void FieldTraits<Gradient>::Read(Gradient& a_field, const Value& a_value, ReadContext& a_context)
{
    a_field = {};
    const Value* keys = &a_value;
    if (a_value.IsMap())
    {
        keys = a_value.Find("keys");
        // The size check rejects any further entry beside the keys.
        if (!keys || a_value.AsMap().size() != 1)
            a_value.Fail("a gradient is written as {keys: [[fraction, colour], ...]}");
    }
    for (const Value& item : keys->AsList())
    {
        const auto& pair = item.AsList();
        if (pair.size() != 2)
            item.Fail("expected a gradient key as [fraction, colour]");
        Gradient::Key key;
        key.time = static_cast<float>(pair[0].AsNumber());
        FieldTraits<Color>::Read(key.color, pair[1], a_context);
        // Gradient evaluation scans forward and needs this order; equal fractions pass and make a
        // hard edge.
        if (!a_field.keys.empty() && key.time < a_field.keys.back().time)
            item.Fail("gradient keys must be in rising order");
        a_field.keys.push_back(key);
    }
}

} // namespace engine
