#pragma once

#include "engine/ui/UIEvents.h"
#include "match/GenericCard.h"

#include <vector>

namespace engine
{
class Image;
class ScrollRect;
class Transform;
} // namespace engine

namespace morvale
{

/// A card tile of the hand editor, either one of the six slots of the active hand or one tile of the collection (one
/// per variant of the catalogue). A tap picks or places it; dragging its card visual onto another tile drops it there.
/// A collection tile turns a mostly sideways swipe over to the list's scroll view, so the list still scrolls.
class UICardHandEdit : public GenericCard,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IDropHandler
{
public:
    static constexpr const char* CLICKED_EVENT = "CardClicked";
    static constexpr const char* DRAG_STATE_EVENT = "OnCardDragStateChange";

    /// 0 to 5 for the slot tiles; -1 for collection tiles.
    int slotId = -1;
    /// The part of the tile that follows the pointer during a drag.
    engine::Ref<engine::Object> cardObject;
    /// Where the card visual goes during a drag, above both lists.
    engine::Ref<engine::Transform> draggedCardContainer;
    /// Receives the gestures that are not card drags; may be none.
    engine::Ref<engine::ScrollRect> scrollview;
    bool isInHand = false;
    /// The marks of the card's other variants.
    std::vector<engine::Ref<engine::Image>> variantIcons;

    /// The card view, then the marks of the card's other variants.
    void SetCardInfos(std::shared_ptr<CardVariant> a_variant) override;
    /// Fires the named event with this tile, unless it shows a variant that is not owned.
    void CardClicked(std::string a_eventName);
    /// Brings the card visual back under the tile.
    void ResetPos();

    bool IsDragged() const { return m_isDragged; }
    bool IsScrolling() const { return m_isScrolling; }
    /// No variant, or an owned one: the tile can be tapped, dragged and dropped on.
    bool IsUsable() const;

    /// The one tile being dragged, shared by all tiles; none between drags.
    static UICardHandEdit* CurrentDraggedCard();

    void OnPointerDown(engine::PointerEventData& a_event) override;
    void OnPointerUp(engine::PointerEventData& a_event) override;
    void OnBeginDrag(engine::PointerEventData& a_event) override;
    void OnDrag(engine::PointerEventData& a_event) override;
    void OnEndDrag(engine::PointerEventData& a_event) override;
    void OnDrop(engine::PointerEventData& a_event) override;

    void OnDestroy() override;

    static void Describe(engine::Class<UICardHandEdit>& a_class);

private:
    void SetRaycast(bool a_on);

    bool m_isDragged = false;
    bool m_isScrolling = false;
};

} // namespace morvale
