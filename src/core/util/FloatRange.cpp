/*
 * Picks a float between minValue and maxValue, from the engine's random source or the caller's
 * own.
 */
#include "core/util/FloatRange.h"

#include "engine/Engine.h"
#include "engine/platform/Random.h"

namespace morvale
{

float FloatRange::GetValue() const
{
    return GetValue(engine::Engine::Get().GetRandom());
}

float FloatRange::GetValue(engine::Random& a_random) const
{
    return a_random.Range(minValue, maxValue);
}

} // namespace morvale
