#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Callback.h"
#include "engine/ui/UIEvents.h"

#include <memory>

namespace engine
{

class Graphic;
struct Sprite;

enum class ETransition : uint8_t
{
    None,
    /// Tints the target graphic with the state's colour.
    ColorTint,
    /// Shows the state's sprite on the target image.
    SpriteSwap,
};

/// Base of the widgets a pointer works: it tracks hover and press and shows the state on a target graphic. A widget
/// that is not interactable (or sits under a canvas group that is not) ignores pointers and shows as disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    enum class EState : uint8_t
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled,
    };

    ETransition transition = ETransition::ColorTint;
    /// None: the graphic on the widget's own object.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool a_interactable);
    /// Interactable, enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    EState State() const;
    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& a_event) override;
    void OnPointerUp(PointerEventData& a_event) override;
    void OnPointerEnter(PointerEventData& a_event) override;
    void OnPointerExit(PointerEventData& a_event) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Class<Selectable>& a_class);

protected:
    /// Shows the current state on the target graphic.
    void ApplyState();

private:
    bool m_interactable = true;
    bool m_hovered = false;
    bool m_pressed = false;
};

/// Calls onClick when clicked.
class Button : public Selectable, public IPointerClickHandler
{
public:
    Callback onClick;

    /// As a click would, when interactable.
    void Press();
    void OnPointerClick(PointerEventData& a_event) override;

    static void Describe(Class<Button>& a_class);
};

} // namespace engine
