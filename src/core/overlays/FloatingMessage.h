#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Animation;
class Label;
class RectTransform;
} // namespace engine

namespace morvale
{

/// One floating message: it pops in, glides to its place in its stack, stays for its time and pops out. The pop-out
/// clip ends by calling OnPopOutFinish (a clip event), which takes the message off its stack and destroys it.
class FloatingMessage : public engine::Component
{
public:
    engine::Ref<engine::Label> text;
    /// Holds the clips "FloatingMessagePopIn" and "FloatingMessagePopOut".
    engine::Ref<engine::Animation> anim;
    /// Where the message stands in its anchor, before its place in the stack.
    engine::Vec2 targetPos{};
    /// Its place in the stack, set by the message manager.
    engine::Vec2 offset{};

    static constexpr const char* POP_IN_CLIP = "FloatingMessagePopIn";
    static constexpr const char* POP_OUT_CLIP = "FloatingMessagePopOut";
    /// Share of the remaining way covered per second.
    static constexpr float GLIDE_RATE = 3;

    engine::RectTransform& rTrsf() const;
    /// Seconds before the pop-out; -1 once it has begun.
    float TimeLeft() const { return m_timeLeft; }

    void Init(float a_duration, const std::string& a_text, engine::Vec2 a_targetPos);
    void DeleteRequest();
    void OnPopOutFinish();

    void Update() override;

    static void Describe(engine::Class<FloatingMessage>& a_class);

private:
    float m_timeLeft = 0;
    bool m_poppingOut = false;
    bool m_finished = false;
};

} // namespace morvale
