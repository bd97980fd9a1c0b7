/*
 * Fills the card information pop-up and its list of variants. SetCardVariantToDisplay writes one
 * variant's art and figures, then hands the parent card to CardVariantScrollView, which reuses its
 * entries for that card's variants. Pressing an entry's use button only fires SELECTION_EVENT with
 * the variant; nothing here switches the pop-up itself, so that is left to a listener calling
 * SetCardVariantToDisplay again. Labels and objects that are not bound are skipped.
 */
#include "menus/hands/CardInfoPopupPanel.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "match/Card.h"

#include <fmt/format.h>

#include <any>
#include <cmath>

namespace morvale
{

namespace
{

/// What is cut from a full name before it names the art: the card names' common prefix.
constexpr size_t ART_PREFIX_CUT = 4;

// The text is taken by value so that temporaries from fmt::format and std::to_string can be moved
// on to the label.
void SetText(const engine::Ref<engine::Label>& a_label, std::string a_text)
{
    if (engine::Label* label = a_label.Get())
        label->SetText(std::move(a_text));
}

void Show(const engine::Ref<engine::Object>& a_object, bool a_shown)
{
    if (engine::Object* object = a_object.Get())
        object->SetActive(a_shown);
}

} // namespace

void CardVariantContainer::Describe(engine::Class<CardVariantContainer>& a_class)
{
    a_class.Field("lockImage", &CardVariantContainer::lockImage)
        .Field("useButton", &CardVariantContainer::useButton)
        .Operation("OnUseButtonClick", &CardVariantContainer::OnUseButtonClick);
}

void CardVariantContainer::OnUseButtonClick()
{
    if (!cardVariantData || !cardVariantData->owned())
        return;
    // The std::any holds the shared pointer itself, so a listener must any_cast to that exact
    // type.
    Core::Instance().eventManager->FireEvent(SELECTION_EVENT, EventArgs(std::any(cardVariantData)));
}

void CardVariantScrollView::Describe(engine::Class<CardVariantScrollView>& a_class)
{
    a_class.Field("trsfParent", &CardVariantScrollView::trsfParent)
        .Field("containerTemplate", &CardVariantScrollView::containerTemplate);
}

void CardVariantScrollView::SetVariantList(const std::shared_ptr<Card>& a_card)
{
    const int count = a_card ? a_card->variantCount() : 0;
    engine::Transform& parent = *trsfParent;
    // Only the shortfall is copied, and surplus entries stay in the list. After a card with five
    // variants, one with three uses the first three entries and the loop below hides the other
    // two; a null card hides them all.
    while (static_cast<int>(m_containers.size()) < count)
    {
        engine::Object& copy = engine::World::Get().Copy(containerTemplate->GetObject(), &parent.GetObject());
        copy.GetTransform().SetParent(&parent);
        copy.GetTransform().SetLocalScale({1, 1, 1});
        m_containers.emplace_back(copy.Get<CardVariantContainer>());
    }
    for (int index = 0; index < static_cast<int>(m_containers.size()); ++index)
    {
        CardVariantContainer* entry = m_containers[static_cast<size_t>(index)].Get();
        if (!entry)
            continue;
        const bool shown = index < count;
        entry->GetObject().SetActive(shown);
        // This also keeps a null card from being dereferenced: with a count of 0 no entry gets
        // past here.
        if (!shown)
            continue;
        const std::shared_ptr<CardVariant> variant = a_card->GetVariant(index);
        entry->SetCardInfos(variant);
        // The lock and the use button tell at a glance which variants can be chosen.
        const bool owned = variant && variant->owned();
        if (engine::Image* lock = entry->lockImage.Get())
            lock->GetObject().SetActive(!owned);
        if (engine::Button* use = entry->useButton.Get())
            use->SetInteractable(owned);
    }
}

void CardInfoPopupPanel::Describe(engine::Class<CardInfoPopupPanel>& a_class)
{
    a_class.Field("artImage", &CardInfoPopupPanel::artImage)
        .Field("InfoTabNameText", &CardInfoPopupPanel::InfoTabNameText)
        .Field("InfoTabDescriptionText", &CardInfoPopupPanel::InfoTabDescriptionText)
        .Field("variantScrollView", &CardInfoPopupPanel::variantScrollView)
        .Field("cooldownObj", &CardInfoPopupPanel::cooldownObj)
        .Field("cooldownText", &CardInfoPopupPanel::cooldownText)
        .Field("healthPointObj", &CardInfoPopupPanel::healthPointObj)
        .Field("healthPointText", &CardInfoPopupPanel::healthPointText)
        .Field("damageObj", &CardInfoPopupPanel::damageObj)
        .Field("damageText", &CardInfoPopupPanel::damageText)
        .Field("rangeObj", &CardInfoPopupPanel::rangeObj)
        .Field("rangeText", &CardInfoPopupPanel::rangeText)
        .Field("speedObj", &CardInfoPopupPanel::speedObj)
        .Field("speedText", &CardInfoPopupPanel::speedText)
        .Field("unitCountObj", &CardInfoPopupPanel::unitCountObj)
        .Field("unitCountText", &CardInfoPopupPanel::unitCountText)
        .Operation("ClosePopup", &CardInfoPopupPanel::ClosePopup);
}

std::string CardInfoPopupPanel::ArtName(const std::string& a_fullName)
{
    // Guards substr, which throws when the start lies past the end. "ABCDWolf" gives "ArtWolf",
    // and a name of exactly four characters gives just "Art".
    if (a_fullName.size() < ART_PREFIX_CUT)
        return {};
    return "Art" + a_fullName.substr(ART_PREFIX_CUT);
}

std::string CardInfoPopupPanel::CooldownText(uint32_t a_milliseconds)
{
    // Dividing by 1000.0 keeps the fraction for llround: 1499 gives 1s, 1500 gives 2s and 400
    // gives 0s.
    return fmt::format("{}s", static_cast<uint64_t>(std::llround(a_milliseconds / 1000.0)));
}

void CardInfoPopupPanel::SetCardVariantToDisplay(const std::shared_ptr<CardVariant>& a_variant)
{
    if (!a_variant)
        return;
    // Holds shared ownership until the next variant replaces it; closing the pop-up does not clear
    // it.
    m_shown = a_variant;
    if (engine::Image* art = artImage.Get())
    {
        const std::string name = ArtName(a_variant->fullName());
        AssetLoader* loader = Core::Instance().assetLoader.get();
        // An empty name or a missing loader clears the sprite, so the previous variant's art does
        // not linger.
        art->sprite =
            name.empty() || !loader ? nullptr : loader->GetAssetFromBundle<engine::Sprite>(name, "graphics/ui");
        // The sprite is assigned as a plain field, so the image has to be told separately that its
        // geometry changed.
        art->SetGeometryDirty();
    }
    const std::shared_ptr<Card> card = a_variant->card();
    SetText(InfoTabNameText, fmt::format("{0} \"{1}\"", card ? card->cardLabel : std::string(), a_variant->label()));
    SetText(InfoTabDescriptionText, a_variant->description());
    SetText(cooldownText, CooldownText(a_variant->cooldown()));
    Show(cooldownObj, true);

    const bool unit = a_variant->isUnit();
    // Written for non-units too; the Show calls below hide these figures for them and bring them
    // back for the next unit.
    SetText(healthPointText, std::to_string(a_variant->healthPoint()));
    SetText(damageText, std::to_string(a_variant->damage()));
    SetText(speedText, fmt::format("{:.1f}", a_variant->movementSpeed()));
    SetText(unitCountText, fmt::format("x{}", a_variant->ghostCount()));
    Show(healthPointObj, unit);
    Show(damageObj, unit);
    Show(speedObj, unit);
    Show(unitCountObj, unit);

    // A variant without a card passes null, which hides every entry of the list.
    if (CardVariantScrollView* list = variantScrollView.Get())
        list->SetVariantList(card);
}

void CardInfoPopupPanel::ClosePopup()
{
    // Hidden first, so listeners of the close event run after the hide call.
    Core::Instance().uiManager->HidePanel(PANEL_NAME);
    Core::Instance().eventManager->FireEvent(CLOSE_EVENT);
}

} // namespace morvale
