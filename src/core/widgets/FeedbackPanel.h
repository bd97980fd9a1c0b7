#pragma once

#include "core/ui/UIPanel.h"

namespace engine
{
class InputField;
}

namespace morvale
{

class UIRate;

/// A form that asks the player to rate a match (intensity, clarity) and to comment; each showing starts from full
/// marks. Nothing sends it yet.
class FeedbackPanel : public UIPanel
{
public:
    engine::Ref<UIRate> intensityRate;
    engine::Ref<UIRate> clarityRate;
    engine::Ref<engine::InputField> comment;

    static constexpr int32_t DEFAULT_RATE = 5;

    void OnDisplay() override;

    static void Describe(engine::Class<FeedbackPanel>& a_class);
};

} // namespace morvale
