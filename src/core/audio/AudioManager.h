#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// Plays the client's sounds from a pool of audio objects, by type (music, sound effects), with stored volumes.
class AudioManager : public engine::Component
{
public:
    /// Reads the stored volumes.
    void Init();
    /// Returns finished sounds to the pool.
    void FixedManage();
};

} // namespace morvale
