#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class Label;
}

namespace morvale
{

/// Writes a slider's value as plain text into a label; bound to the slider's value change.
class SliderValue : public engine::Component
{
public:
    engine::Ref<engine::Label> valueText;

    /// In decimal.
    void SetValue(int32_t a_value);
    /// In its shortest general form: 0.5, 12, 1e-05.
    void SetValue(float a_value);

    static void Describe(engine::Class<SliderValue>& a_class);

private:
    void SetIntValue(int a_value) { SetValue(static_cast<int32_t>(a_value)); }
    void SetFloatValue(float a_value) { SetValue(a_value); }
};

} // namespace morvale
