/*
 * Drives one floating message from pop-in to destruction. Init starts the countdown and the pop-in
 * clip, and Update glides the message and counts down. When time is up DeleteRequest starts the
 * pop-out, and OnPopOutFinish takes the message off its stack and destroys its object.
 */
#include "core/overlays/FloatingMessage.h"

#include "core/Core.h"
#include "core/overlays/MessageManager.h"
#include "engine/anim/Animation.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace morvale
{

void FloatingMessage::Describe(engine::Class<FloatingMessage>& a_class)
{
    a_class.Field("text", &FloatingMessage::text)
        .Field("anim", &FloatingMessage::anim)
        .Operation("OnPopOutFinish", &FloatingMessage::OnPopOutFinish);
}

engine::RectTransform& FloatingMessage::rTrsf() const
{
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!rect)
        throw std::logic_error("A floating message needs a RectTransform");
    return *rect;
}

void FloatingMessage::Init(float a_duration, const std::string& a_text, engine::Vec2 a_targetPos)
{
    m_timeLeft = a_duration;
    m_poppingOut = false;
    m_finished = false;
    if (engine::Label* label = text.Get())
        label->SetText(a_text);
    engine::RectTransform& rect = rTrsf();
    rect.SetAnchoredPosition(a_targetPos);
    rect.SetLocalScale({1, 1, 1});
    targetPos = a_targetPos;
    if (engine::Animation* player = anim.Get())
        player->Play(POP_IN_CLIP);
}

void FloatingMessage::DeleteRequest()
{
    // Both are set before the clip is tried, so from here on Update stops counting down and only
    // waits for the clip to end.
    m_timeLeft = -1;
    m_poppingOut = true;
    engine::Animation* player = anim.Get();
    // Without its clip the message has nothing to wait for.
    if (!player || !player->Play(POP_OUT_CLIP))
        OnPopOutFinish();
}

void FloatingMessage::OnPopOutFinish()
{
    // The clip event, the fallback in Update and a failed Play can all lead here; the flag lets
    // the removal and destruction happen once.
    if (m_finished)
        return;
    m_finished = true;
    if (MessageManager* messages = Core::Instance().messageManager.get())
        messages->RemoveFloatingMessage(*this);
    GetObject().Destroy();
}

void FloatingMessage::Update()
{
    const float deltaTime = engine::Clock::Get().DeltaTime();
    engine::RectTransform& rect = rTrsf();
    const engine::Vec2 position = rect.AnchoredPosition();
    // The step is a share of the remaining way, so the glide slows as it nears. With 100 units
    // left and a 0.02 s frame, it moves 100 * 0.02 * 3 = 6 units.
    rect.SetAnchoredPosition(position + (targetPos + offset - position) * deltaTime * GLIDE_RATE);

    const engine::Animation* player = anim.Get();
    const bool playing = player && player->IsPlaying();
    if (m_poppingOut)
    {
        // The clip's own event normally finishes the message; this catches a pop-out clip that lacks it.
        if (!playing)
            OnPopOutFinish();
        return;
    }
    m_timeLeft -= deltaTime;
    // The pop-in still playing holds the message, whatever its duration.
    if (m_timeLeft <= 0 && !playing)
        DeleteRequest();
}

} // namespace morvale
