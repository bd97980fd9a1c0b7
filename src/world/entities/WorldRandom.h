#pragma once

namespace engine
{
class Random;
}

namespace morvale
{

/// The engine's random source, or, without a running engine, one of the process's own.
engine::Random& WorldRandom();

} // namespace morvale
