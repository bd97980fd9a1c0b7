#pragma once

#include "engine/anim/ClipBinding.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AnimationClip;
class Image;
class Label;
} // namespace engine

namespace morvale
{

/// A label that cycles through texts: each stays SHOW_SECONDS, then a transition of TRANSITION_SECONDS plays whose
/// second half shows the next one. A row of dots, one per text, lights the current one. Runs on real time.
class InfoCarrousel : public engine::Component
{
public:
    /// At least one.
    std::vector<std::string> textPool;
    engine::Ref<engine::Label> text;
    /// The transition, sampled by time from 0 to 1 second.
    std::shared_ptr<engine::AnimationClip> clip;
    /// One dot; copied beside itself until there is a dot per text.
    engine::Ref<engine::Image> stepPrefab;

    static constexpr float SHOW_SECONDS = 5;
    static constexpr float TRANSITION_SECONDS = 1;
    static constexpr engine::Color DOT_ON{1, 1, 1, 1};
    static constexpr engine::Color DOT_OFF{0.5f, 0.5f, 0.5f, 1};

    /// Starts the transition to the next text at the next frame, without waiting.
    void NextText();

    bool IsAnimating() const { return m_isAnimating; }
    int32_t NextTextId() const { return m_nextTextId; }
    const std::vector<engine::Ref<engine::Image>>& Steps() const { return m_steps; }

    void Start() override;
    void Update() override;

    static void Describe(engine::Class<InfoCarrousel>& a_class);

private:
    void Sample(float a_time);
    void ShowText(int32_t a_index);
    void MatchSteps();

    engine::ClipBinding m_binding;
    float m_timeLeft = SHOW_SECONDS;
    bool m_isAnimating = false;
    int32_t m_nextTextId = 0;
    bool m_requestNextText = false;
    std::vector<engine::Ref<engine::Image>> m_steps;
};

} // namespace morvale
