/*
 * Chooses the source anew on each call; the fallback is created at its first use.
 */
#include "world/entities/WorldRandom.h"

#include "engine/Engine.h"
#include "engine/platform/Random.h"

namespace morvale
{

engine::Random& WorldRandom()
{
    if (engine::Engine::Exists())
        return engine::Engine::Get().GetRandom();
    static engine::Random fallback;
    return fallback;
}

} // namespace morvale
