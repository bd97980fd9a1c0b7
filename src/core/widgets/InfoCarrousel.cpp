/*
 * Alternates between a rest and a transition on a single countdown. NextText only advances the
 * index and leaves a request; Update turns the request, or the end of the rest, into a transition
 * and swaps the text at its midpoint. Start has to match the dots to the texts before it shows the
 * first one, because ShowText lights the dots by their index in m_steps.
 */
#include "core/widgets/InfoCarrousel.h"

#include "engine/anim/AnimationClip.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace morvale
{

void InfoCarrousel::Describe(engine::Class<InfoCarrousel>& a_class)
{
    a_class.Field("textPool", &InfoCarrousel::textPool)
        .Field("text", &InfoCarrousel::text)
        .Field("clip", &InfoCarrousel::clip)
        .Field("stepPrefab", &InfoCarrousel::stepPrefab)
        .Operation("NextText", &InfoCarrousel::NextText);
}

void InfoCarrousel::Sample(float a_time)
{
    // Without a clip the texts still change on the same timing, just unanimated.
    if (m_binding.Clip())
        m_binding.Sample(a_time);
}

void InfoCarrousel::ShowText(int32_t a_index)
{
    if (engine::Label* label = text.Get(); label && a_index >= 0 && a_index < static_cast<int32_t>(textPool.size()))
        label->SetText(textPool[static_cast<size_t>(a_index)]);
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (engine::Image* dot = m_steps[i].Get())
            dot->color = static_cast<int32_t>(i) == a_index ? DOT_ON : DOT_OFF;
}

void InfoCarrousel::MatchSteps()
{
    m_steps.clear();
    engine::Image* prefab = stepPrefab.Get();
    if (!prefab)
        return;
    // The dots already there are the images beside the template, the template included.
    engine::Object* row = prefab->GetObject().Parent();
    if (row)
    {
        for (engine::Transform* child : row->GetTransform().Children())
            if (engine::Image* dot = child->GetObject().Get<engine::Image>())
                m_steps.emplace_back(dot);
    }
    else
        m_steps.emplace_back(prefab);
    // Five texts and two dots in the row lead to three copies.
    while (m_steps.size() < textPool.size())
    {
        engine::Object& copy = engine::World::Get().Copy(prefab->GetObject(), row);
        copy.GetTransform().SetLocalScale({1, 1, 1});
        copy.SetActive(true);
        engine::Image* dot = copy.Get<engine::Image>();
        dot->color = DOT_OFF;
        m_steps.emplace_back(dot);
    }
    // Surplus dots go from the back, so the first ones keep their index.
    while (m_steps.size() > textPool.size())
    {
        if (engine::Image* extra = m_steps.back().Get())
            extra->GetObject().Destroy();
        m_steps.pop_back();
    }
}

void InfoCarrousel::Start()
{
    if (clip)
        m_binding = engine::ClipBinding(clip, GetObject());
    Sample(0);
    m_timeLeft = SHOW_SECONDS;
    m_isAnimating = false;
    m_nextTextId = 0;
    m_requestNextText = false;
    MatchSteps();
    ShowText(0);
}

// Each call advances the index at once, so two calls before the midpoint skip a text: from text 0,
// text 2 is shown next.
void InfoCarrousel::NextText()
{
    m_requestNextText = true;
    ++m_nextTextId;
    if (m_nextTextId >= static_cast<int32_t>(textPool.size()))
        m_nextTextId = 0;
}

void InfoCarrousel::Update()
{
    // The value before the step lets the midpoint be caught exactly once: 0.6 to 0.4 crosses 0.5,
    // the following 0.4 to 0.2 does not.
    const float before = m_timeLeft;
    m_timeLeft -= engine::Clock::Get().UnscaledDeltaTime();
    if (!m_isAnimating)
    {
        // A pending request cuts the rest short; otherwise the elapsed rest makes its own request.
        if (!m_requestNextText)
        {
            if (m_timeLeft > 0)
                return;
            NextText();
        }
        m_isAnimating = true;
        m_timeLeft = TRANSITION_SECONDS;
        return;
    }
    constexpr float middle = TRANSITION_SECONDS / 2;
    if (before > middle && m_timeLeft <= middle)
    {
        // Cleared here rather than at the start of the transition: a call in the second half sets
        // it again, and another transition follows as soon as this one ends.
        m_requestNextText = false;
        ShowText(m_nextTextId);
    }
    // Turns the countdown into clip time: 0.75 seconds left samples the clip at 0.25.
    Sample(TRANSITION_SECONDS - m_timeLeft);
    if (m_timeLeft <= 0)
    {
        // Returns to the clip's first pose for the rest, since the last step may have sampled at
        // or past the end.
        Sample(0);
        m_isAnimating = false;
        m_timeLeft = SHOW_SECONDS;
    }
}

} // namespace morvale
