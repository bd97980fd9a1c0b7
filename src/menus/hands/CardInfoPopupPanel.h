#pragma once

#include "core/ui/UIPanel.h"
#include "match/GenericCard.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Image;
class Label;
class Transform;
} // namespace engine

namespace morvale
{

class Card;
class CardVariant;

/// One entry of the card information's variant list: the variant's card view, its lock and its use button.
class CardVariantContainer : public GenericCard
{
public:
    static constexpr const char* SELECTION_EVENT = "OnVariantSelection";

    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Button> useButton;

    /// Asks the hand editor to show this variant; a variant not owned does nothing.
    void OnUseButtonClick();

    static void Describe(engine::Class<CardVariantContainer>& a_class);
};

/// The list of every variant of one card. Entries are made as needed and reused from one card to the next.
class CardVariantScrollView : public engine::Component
{
public:
    engine::Ref<engine::Transform> trsfParent;
    engine::Ref<CardVariantContainer> containerTemplate;

    void SetVariantList(const std::shared_ptr<Card>& a_card);
    const std::vector<engine::Ref<CardVariantContainer>>& Containers() const { return m_containers; }

    static void Describe(engine::Class<CardVariantScrollView>& a_class);

private:
    std::vector<engine::Ref<CardVariantContainer>> m_containers;
};

/// The card information pop-up of the hand editor: one variant's art, name, description, cooldown and, for units,
/// health, damage, speed and unit count, over the list of its card's variants. It changes no hand.
class CardInfoPopupPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "CardInfoPopupPanel";
    static constexpr const char* CLOSE_EVENT = "CloseCardInfo";

    engine::Ref<engine::Image> artImage;
    engine::Ref<engine::Label> InfoTabNameText;
    engine::Ref<engine::Label> InfoTabDescriptionText;
    engine::Ref<CardVariantScrollView> variantScrollView;
    engine::Ref<engine::Object> cooldownObj;
    engine::Ref<engine::Label> cooldownText;
    engine::Ref<engine::Object> healthPointObj;
    engine::Ref<engine::Label> healthPointText;
    engine::Ref<engine::Object> damageObj;
    engine::Ref<engine::Label> damageText;
    engine::Ref<engine::Object> rangeObj;
    engine::Ref<engine::Label> rangeText;
    engine::Ref<engine::Object> speedObj;
    engine::Ref<engine::Label> speedText;
    engine::Ref<engine::Object> unitCountObj;
    engine::Ref<engine::Label> unitCountText;

    /// Fills the pop-up; the caller displays it first. None is ignored.
    void SetCardVariantToDisplay(const std::shared_ptr<CardVariant>& a_variant);
    /// Hides the pop-up, then fires "CloseCardInfo".
    void ClosePopup();

    /// The art's sprite name: "Art" and the full name without its first four characters; empty when it is shorter.
    static std::string ArtName(const std::string& a_fullName);
    /// Whole seconds, halves away from zero, and "s".
    static std::string CooldownText(uint32_t a_milliseconds);

    const std::shared_ptr<CardVariant>& ShownVariant() const { return m_shown; }

    static void Describe(engine::Class<CardInfoPopupPanel>& a_class);

private:
    std::shared_ptr<CardVariant> m_shown;
};

} // namespace morvale
