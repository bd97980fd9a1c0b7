#pragma once

namespace engine
{
class Random;
}

namespace morvale
{

/// A span of floats set in scene data, with a random pick inside it. The limits are kept for the editor that sets
/// the span; nothing reads them at run time.
struct FloatRange
{
    float minValue = 0;
    float maxValue = 1;
    float minLimit = 0;
    float maxLimit = 1;

    FloatRange() = default;
    FloatRange(float a_minValue, float a_maxValue, float a_minLimit, float a_maxLimit)
        : minValue(a_minValue), maxValue(a_maxValue), minLimit(a_minLimit), maxLimit(a_maxLimit)
    {
    }

    /// Uniform from minValue to maxValue, both included, from the engine's random source.
    float GetValue() const;
    float GetValue(engine::Random& a_random) const;

    template <class C>
    static void Describe(C& a_class)
    {
        a_class.Field("minValue", &FloatRange::minValue)
            .Field("maxValue", &FloatRange::maxValue)
            .Field("minLimit", &FloatRange::minLimit)
            .Field("maxLimit", &FloatRange::maxLimit);
    }
};

} // namespace morvale
