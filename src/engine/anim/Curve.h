#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Class.h"

#include <vector>

// Values that change over time, as content writes them: a curve of keyframes and a gradient of colour keys.
namespace engine
{

/// What a curve does outside its keys.
enum class EWrap : uint8_t
{
    Clamp,
    Loop,
    PingPong,
};

/// How a curve passes between two keys that give no tangents of their own.
enum class ECurveMode : uint8_t
{
    Linear,
    Constant,
    /// Eases out of one key and into the next (flat tangents).
    Smooth,
};

/// One key of a curve. Tangents are slopes in value per second; a key written without them takes them from the
/// curve's mode.
struct Keyframe
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool hasTangents = false;
};

/// A number over time: keys in rising time order, joined by cubic segments. Written in content as a list of keys
/// ([[0, 0], [1, 1]], each [time, value] or [time, value, in, out]) or as a map:
/// {keys: [...], mode: "Smooth", before: "Clamp", after: "Loop"}.
class Curve
{
public:
    std::vector<Keyframe> keys;
    ECurveMode mode = ECurveMode::Linear;
    EWrap before = EWrap::Clamp;
    EWrap after = EWrap::Clamp;

    /// The value at a_time in seconds; 0 for a curve with no keys.
    float Evaluate(float a_time) const;
    /// The value at a fraction 0..1 of the span from the first key to the last (wrapped outside it).
    float EvaluateFraction(float a_fraction) const;

    float StartTime() const { return keys.empty() ? 0 : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

    /// Throws ContentError at a_where when the keys are not in rising time order or hold a number that is not finite.
    void Validate(const SourceLocation& a_where) const;

    static void Describe(Class<Curve>& a_class);
};

/// A colour over a fraction 0..1, blended linearly between colour keys (alpha included). Written as a list of
/// [fraction, colour] pairs or {keys: [...]}.
struct Gradient
{
    struct Key
    {
        float time = 0;
        Color color;
    };

    std::vector<Key> keys;

    /// White for a gradient with no keys; the end colours outside them.
    Color Evaluate(float a_fraction) const;
};

/// Folds a time onto 0..a_length by a wrap mode: clamped, repeated, or back and forth.
float WrapTime(float a_time, float a_length, EWrap a_wrap);

template <>
struct FieldTraits<Keyframe>
{
    static void Read(Keyframe& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(Keyframe& a_field, const Keyframe& a_source, CopyContext&) { a_field = a_source; }
};

template <>
struct FieldTraits<Curve>
{
    static void Read(Curve& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(Curve& a_field, const Curve& a_source, CopyContext&) { a_field = a_source; }
};

template <>
struct FieldTraits<Gradient>
{
    static void Read(Gradient& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(Gradient& a_field, const Gradient& a_source, CopyContext&) { a_field = a_source; }
};

} // namespace engine
