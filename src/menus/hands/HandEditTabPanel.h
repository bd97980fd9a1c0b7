#pragma once

#include "core/ui/UIPanel.h"
#include "menus/hands/HandEditWidgets.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Dropdown;
class Label;
class RectTransform;
} // namespace engine

namespace morvale
{

class Card;
class CardVariant;
class HandEditTabState;
class UICardHandEdit;

/// The hand editor's screen: the collection (one tile per variant, owned and not-owned variants in two groups) with
/// its archetype filters and its order by cost, the six slot tiles of the active hand with their average cost, the
/// hand selector buttons, the mode dropdown and the marker over the slot that a dragged card would be taken from.
/// The editing rules are the hand editor state's.
class HandEditTabPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "HandEditTabPanel";
    static constexpr const char* CARD_INFO_PANEL = "CardInfoPopupPanel";
    static constexpr const char* MODE_CHANGE_EVENT = "OnSelectedModeHandChange";
    static constexpr const char* HAND_CHANGE_EVENT = "OnSelectedHandChange";
    static constexpr const char* AVERAGE_COST_KEY = "HandEdit_AverageCost";
    /// World units between the marker's pin and its background.
    static constexpr float PIN_BACKGROUND_OFFSET = 2.0f;

    enum class EFilterMode : int32_t
    {
        Cost = 0,
        Archetype = 1,
    };

    engine::Ref<engine::Object> ownedCardGroup;
    engine::Ref<engine::Object> notOwnedCardGroup;
    engine::Ref<engine::RectTransform> CardGroupContainer;
    engine::Ref<UICardHandEdit> cardTemplate;
    /// Button i stands for hand i.
    std::vector<engine::Ref<HandSelectorButton>> handSelectorButtons;
    engine::Ref<engine::Dropdown> modeDropdown;
    std::vector<std::string> modeOptions;
    engine::Ref<engine::Label> averageCostText;
    engine::Ref<engine::Object> replaceCardObj;
    engine::Ref<engine::RectTransform> replaceCardPopOverPinRTrsf;
    engine::Ref<engine::RectTransform> replaceCardPopOverPinBgRTrsf;
    /// The six slot tiles, by slot number.
    std::vector<engine::Ref<UICardHandEdit>> selectedCard;
    engine::Ref<CardFilterToggle> filterControl;
    engine::Ref<CardFilterToggle> filterMultiTarget;
    engine::Ref<CardFilterToggle> filterSingleTarget;
    engine::Ref<CardFilterToggle> filterSummoner;
    engine::Ref<CardFilterToggle> filterSupport;
    engine::Ref<CardFilterToggle> filterSwarm;
    engine::Ref<CardFilterToggle> filterTank;

    void OnDisplay() override;
    /// Every dragged card visual goes back to its tile first, and the card information closes.
    void OnHide() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    /// One collection tile per variant of the card; a full name that already has a tile is skipped.
    void AddCardToList(const std::shared_ptr<Card>& a_card);
    UICardHandEdit* GetUICardHandEdit(const std::string& a_fullName) const;
    /// Shows the variant, or the placeholder card for none, in the slot, and the collection's marks and the average
    /// cost follow.
    void DisplayCardVariantInSlot(const std::shared_ptr<CardVariant>& a_variant, int a_slot);
    /// Another slot tile than a_slot shows that very variant.
    bool IsCardVariantInOtherSlots(const std::shared_ptr<CardVariant>& a_variant, int a_slot) const;
    void DisplayActiveHand();
    /// Opens the card information with the variant; none leaves it as it is.
    void DisplayCardInfo(const std::shared_ptr<CardVariant>& a_variant);
    std::shared_ptr<CardVariant> GetCardVariantFromSlotId(int a_slot) const;
    /// Clears the editor's pick.
    void UnselectCardInList();
    /// -1 hides the marker.
    void DisplayReplaceCardPopOver(int a_slot);
    void FilterBy(EFilterMode a_mode);
    /// The pressed toggle's object, or none to clear the filter; pressing the active toggle clears it too.
    void OnFilterUpdate(engine::Object* a_toggleObject);
    bool CheckCardVariantFilter(const std::shared_ptr<CardVariant>& a_variant) const;
    void OnSelectedModeHandChange(int a_position);
    void OnSelectedHandChange(int a_handIndex);
    void UpdateSelectedHandButton(int a_handIndex);

    /// The collection tiles in the order they were entered.
    const std::vector<engine::Ref<UICardHandEdit>>& CollectionTiles() const { return m_entryOrder; }
    CardFilterToggle* ActiveArchetypeFilter() const { return m_activeArchetypeFilter.Get(); }
    /// The average cost last written, before formatting.
    float AverageCost() const { return m_averageCost; }

    static void Describe(engine::Class<HandEditTabPanel>& a_class);

private:
    HandEditTabState* State() const;
    std::vector<CardFilterToggle*> Toggles() const;
    void ShowAverageCost();
    void ClearFilter() { OnFilterUpdate(nullptr); }
    void FilterByNumber(int a_mode) { FilterBy(static_cast<EFilterMode>(a_mode)); }

    std::map<std::string, engine::Ref<UICardHandEdit>> m_loadedCard;
    std::vector<engine::Ref<UICardHandEdit>> m_entryOrder;
    engine::Ref<CardFilterToggle> m_activeArchetypeFilter;
    float m_averageCost = 0;
};

} // namespace morvale
