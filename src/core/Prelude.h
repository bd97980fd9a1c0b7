#pragma once

#include "engine/base/Math.h"

// The game speaks the engine's vocabulary without a prefix.
namespace morvale
{
using namespace engine;
}
