#pragma once

#include "engine/base/Color.h"

#include <string>

namespace engine
{

enum class EBlend : uint8_t
{
    Alpha,
    Additive,
    Multiply,
    Opaque,
};

/// How a texel and the vertex colour combine.
enum class EColorRule : uint8_t
{
    /// texel x colour.
    Tint,
    /// The texel's alpha only, in the vertex colour: silhouettes, flashes, shadows.
    Silhouette,
    /// The texel's grey level x colour.
    Greyscale,
};

/// A named blend and colour rule. Materials are plain values; renderers compare them by pointer for batching, so keep
/// shared ones in one place (Materials::Find).
struct Material
{
    std::string name;
    EBlend blend = EBlend::Alpha;
    EColorRule rule = EColorRule::Tint;
    /// Multiplies every vertex colour.
    Color color{};
};

} // namespace engine
