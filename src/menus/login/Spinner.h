#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// Turns its object at a steady rate while active: the gear of a waiting indicator. It ignores the time scale, so
/// that it keeps turning while the game is paused.
class Spinner : public engine::Component
{
public:
    /// Counter-clockwise; negative turns clockwise.
    float degreesPerSecond = 90;

    void Update() override;

    static void Describe(engine::Class<Spinner>& a_class)
    {
        a_class.Field("degreesPerSecond", &Spinner::degreesPerSecond);
    }
};

} // namespace morvale
