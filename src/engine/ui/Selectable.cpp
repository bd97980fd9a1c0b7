/*
 * Turns pointer events into hover and press flags, derives one state from them and shows it on a
 * graphic as a tint or a sprite. The state is not stored but worked out on request, so each
 * handler changes its flag first and then calls ApplyState. Button adds a click callback behind
 * the same interactability test.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine
{

void Selectable::Describe(Class<Selectable>& a_class)
{
    a_class.Field("interactable", &Selectable::m_interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("highlightedSprite", &Selectable::highlightedSprite)
        .Field("pressedSprite", &Selectable::pressedSprite)
        .Field("disabledSprite", &Selectable::disabledSprite)
        .Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool a_interactable)
{
    m_interactable = a_interactable;
    // A press under way is dropped, so it does not show again when the widget becomes
    // interactable; hover is kept because the pointer may still be there.
    if (!a_interactable)
        m_pressed = false;
    ApplyState();
}

bool Selectable::IsInteractable() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetObject());
}

// The order of the tests is the priority: disabled hides a press, and a press hides hover.
Selectable::EState Selectable::State() const
{
    if (!IsInteractable())
        return EState::Disabled;
    if (m_pressed)
        return EState::Pressed;
    return m_hovered ? EState::Highlighted : EState::Normal;
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* target = targetGraphic.Get())
        return target;
    return Get<Graphic>();
}

void Selectable::ApplyState()
{
    Graphic* target = TargetGraphic();
    if (!target)
        return;
    const EState state = State();
    if (transition == ETransition::ColorTint)
    {
        // Indexed by EState, so the order must match the enum; the same holds for the sprites
        // below.
        static constexpr auto COLORS = std::array{&Selectable::normalColor, &Selectable::highlightedColor,
                                                  &Selectable::pressedColor, &Selectable::disabledColor};
        target->tint = this->*COLORS[static_cast<size_t>(state)];
    }
    else if (transition == ETransition::SpriteSwap)
        if (auto* image = dynamic_cast<Image*>(target))
        {
            // Normal has no sprite of its own: it sets an empty override.
            const std::shared_ptr<Sprite> sprites[] = {nullptr, highlightedSprite, pressedSprite, disabledSprite};
            image->overrideSprite = sprites[static_cast<size_t>(state)];
        }
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Cleared without an interactability test, so a widget disabled during a press does not stay
    // pressed.
    m_pressed = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    // Recorded even while not interactable, so the highlight is right as soon as the widget can be
    // used again.
    m_hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_hovered = false;
    ApplyState();
}

void Selectable::OnEnable()
{
    ApplyState();
}

void Selectable::OnDisable()
{
    m_pressed = false;
    m_hovered = false;
    // Writes normalColor directly, because ApplyState would pick the colour from IsInteractable,
    // which depends on the widget being enabled.
    if (Graphic* target = TargetGraphic(); target && transition == ETransition::ColorTint)
        target->tint = normalColor;
}

void Button::Describe(Class<Button>& a_class)
{
    a_class.Field("onClick", &Button::onClick).Operation("Press", &Button::Press);
}

void Button::Press()
{
    if (IsInteractable())
        onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& a_event)
{
    // Returns before Use, so a button that cannot be used leaves the event unmarked.
    if (!IsInteractable())
        return;
    a_event.Use();
    onClick.Invoke();
}

} // namespace engine
