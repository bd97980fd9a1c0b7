/*
 * Runs the taps, drags and drops of the hand editor's card tiles and reports them as events that
 * carry the tile. OnBeginDrag decides whether a gesture moves the card or scrolls the list, and
 * OnDrag and OnEndDrag follow that choice through m_isDragged and m_isScrolling. OnDrop runs on
 * the receiving tile and asks the current HandEditTabState to swap the two cards. All tiles share
 * s_currentDraggedCard, which blocks a second card drag until OnEndDrag or OnDestroy clears it.
 */
#include "menus/hands/UICardHandEdit.h"

#include "core/Core.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/modes/ModeManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "menus/hands/HandEditTabState.h"

#include <any>
#include <cmath>

namespace morvale
{

namespace
{

// One card drag at a time, across the collection and the slots.
engine::Ref<UICardHandEdit> s_currentDraggedCard;

constexpr engine::Color WHITE{1, 1, 1, 1};
// The marks of variants not owned are dimmed, but stay visible.
constexpr engine::Color NOT_OWNED_MARK{0.586f, 0.586f, 0.586f, 1};

void Fire(const char* a_event, EventArgs a_args)
{
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent(a_event, std::move(a_args));
}

// Listeners must any_cast to engine::Ref<UICardHandEdit> exactly, as std::any does not convert to
// a raw pointer or a base type.
EventArgs TileArgs(UICardHandEdit* a_tile)
{
    return EventArgs(std::any(engine::Ref<UICardHandEdit>(a_tile)));
}

/// An event whose object argument is empty: "no tile".
EventArgs NoTile()
{
    return EventArgs("", 0, 0.0f, false, std::any());
}

} // namespace

void UICardHandEdit::Describe(engine::Class<UICardHandEdit>& a_class)
{
    a_class.Field("slotId", &UICardHandEdit::slotId)
        .Field("cardObject", &UICardHandEdit::cardObject)
        .Field("draggedCardContainer", &UICardHandEdit::draggedCardContainer)
        .Field("scrollview", &UICardHandEdit::scrollview)
        .Field("isInHand", &UICardHandEdit::isInHand)
        .Field("variantIcons", &UICardHandEdit::variantIcons)
        .Operation("CardClicked", &UICardHandEdit::CardClicked)
        .Operation("ResetPos", &UICardHandEdit::ResetPos);
}

UICardHandEdit* UICardHandEdit::CurrentDraggedCard()
{
    return s_currentDraggedCard.Get();
}

// An empty tile counts as usable, so that an empty slot can still take a drop.
bool UICardHandEdit::IsUsable() const
{
    return !cardVariantData || cardVariantData->owned();
}

void UICardHandEdit::SetCardInfos(std::shared_ptr<CardVariant> a_variant)
{
    // The base call comes first and a_variant is moved into it, so everything below reads
    // cardVariantData instead.
    GenericCard::SetCardInfos(std::move(a_variant));
    const std::shared_ptr<Card> card = cardVariantData ? cardVariantData->card() : nullptr;
    const CardManager* cards = Core::Instance().cardManager.get();
    const int markCount = static_cast<int>(variantIcons.size());
    // The marks list the card's other variants in order, stepping over the tile's own.
    int index = -1;
    for (int mark = 0; mark < markCount; ++mark)
    {
        engine::Image* image = variantIcons[static_cast<size_t>(mark)].Get();
        // An empty reference is skipped before index moves, so it uses up no variant and the next
        // mark takes its place in the order.
        if (!image)
            continue;
        std::shared_ptr<CardVariant> other;
        if (card)
        {
            // For a tile showing variant 1, index goes from -1 to 0, then 2 because 0 + 1 is the
            // tile's own, then 3. For variant 0 the first step is already 2 wide, giving 1, 2, 3.
            index += index + 1 == cardVariantData->variantId() ? 2 : 1;
            other = card->GetVariant(index);
        }
        if (other && index < markCount)
        {
            image->sprite = cards ? cards->GetCardIconFromType(other->archetype()) : nullptr;
            image->color = other->owned() ? WHITE : NOT_OWNED_MARK;
            image->SetGeometryDirty();
            image->GetObject().SetActive(true);
        }
        else
            image->GetObject().SetActive(false);
    }
}

// By value: a bound operation's argument is a temporary.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void UICardHandEdit::CardClicked(std::string a_eventName)
{
    if (!IsUsable())
        return;
    // The event name comes from the binding, whereas a tap through OnPointerUp fires
    // CLICKED_EVENT.
    Fire(a_eventName.c_str(), TileArgs(this));
}

void UICardHandEdit::SetRaycast(bool a_on)
{
    if (engine::Image* paper = paperBackgroundImage.Get())
        paper->raycastTarget = a_on;
}

void UICardHandEdit::ResetPos()
{
    if (engine::Object* visual = cardObject.Get())
    {
        // The parent is restored before the position, because the anchored position is relative to
        // the parent.
        visual->GetTransform().SetParent(&GetTransform());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&visual->GetTransform()))
            rect->SetAnchoredPosition({0, 0});
    }
    m_isDragged = false;
    SetRaycast(true);
}

void UICardHandEdit::OnPointerDown(engine::PointerEventData&)
{
    // Taking the press is what brings this tile its pointer-up.
}

void UICardHandEdit::OnPointerUp(engine::PointerEventData&)
{
    // A release that ends a card drag or a scroll is not a tap. With no scroll view, a refused
    // drag sets neither flag, so its release still counts as one.
    if (m_isDragged || m_isScrolling || !IsUsable())
        return;
    Fire(CLICKED_EVENT, TileArgs(this));
}

void UICardHandEdit::OnBeginDrag(engine::PointerEventData& a_event)
{
    const engine::Vec2 moved = a_event.position - a_event.pressPosition;
    // A collection tile starts a card drag when the vertical movement exceeds half the horizontal
    // one: (10, 6) passes as 6 > 5, while (10, 5) goes to the scroll view. Slot tiles skip this
    // test and drag in either direction.
    const bool mostlyVertical = std::abs(moved.y) > std::abs(moved.x) / 2;
    const bool cardDrag = IsUsable() && (isInHand || mostlyVertical) && !s_currentDraggedCard && cardObject;
    if (!cardDrag)
    {
        m_isDragged = false;
        if (engine::ScrollRect* scroll = scrollview.Get())
        {
            scroll->OnBeginDrag(a_event);
            m_isScrolling = true;
        }
        return;
    }
    a_event.Use();
    m_isDragged = true;
    engine::Object& visual = *cardObject;
    visual.GetTransform().SetParent(draggedCardContainer.Get(), true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&visual.GetTransform()))
        rect->MovePivotTo(a_event.position);
    // The tile's paper stops catching the pointer while its card is dragged; ResetPos turns it
    // back on.
    SetRaycast(false);
    // Listeners get a click without a tile first, then the drag state event that names this one.
    Fire(CLICKED_EVENT, NoTile());
    Fire(DRAG_STATE_EVENT, TileArgs(this));
    s_currentDraggedCard = engine::Ref<UICardHandEdit>(this);
}

void UICardHandEdit::OnDrag(engine::PointerEventData& a_event)
{
    if (m_isDragged)
    {
        if (engine::Object* visual = cardObject.Get())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&visual->GetTransform()))
                rect->MovePivotTo(a_event.position);
        return;
    }
    if (engine::ScrollRect* scroll = scrollview.Get())
        scroll->OnDrag(a_event);
}

void UICardHandEdit::OnEndDrag(engine::PointerEventData& a_event)
{
    // Tested apart from m_isDragged, because OnDrop may already have cleared that flag through
    // ResetPos, and the end of the drag must still be announced.
    if (s_currentDraggedCard.Get() == this)
    {
        s_currentDraggedCard = nullptr;
        Fire(DRAG_STATE_EVENT, NoTile());
    }
    if (m_isDragged)
        ResetPos();
    else
    {
        if (engine::ScrollRect* scroll = scrollview.Get())
            scroll->OnEndDrag(a_event);
        m_isScrolling = false;
    }
    a_event.Use();
}

void UICardHandEdit::OnDrop(engine::PointerEventData& a_event)
{
    if (!IsUsable())
        return;
    engine::Object* draggedObject = a_event.pointerDrag.Get();
    UICardHandEdit* dragged = draggedObject ? draggedObject->Get<UICardHandEdit>() : nullptr;
    // Only a tile in a card drag can be dropped; a scroll that ends over this tile is ignored. The
    // flag has to be still set here, so the drop must arrive before the dragged tile's OnEndDrag.
    if (!dragged || !dragged->m_isDragged)
        return;
    const ModeManager* modes = Core::Instance().modeManager.get();
    if (auto* state = modes ? dynamic_cast<HandEditTabState*>(modes->CurrentState()) : nullptr)
        state->SwapCard(dragged, this);
    if (!dragged->isInHand)
        dragged->ResetPos();
}

// Releases the shared drag if this tile holds it, since OnBeginDrag refuses new card drags while
// the reference is set. No drag state event is fired in this case.
void UICardHandEdit::OnDestroy()
{
    if (s_currentDraggedCard.Get() == this)
        s_currentDraggedCard = nullptr;
}

} // namespace morvale
