/*
 * Fills a card view from a variant and the art of its family, and tints it by display mode.
 * SetCardInfos takes the family art from the CardManager and the portrait from the variant, or
 * shows a placeholder when there is no variant. All writes to the view go through Show and Tint,
 * which skip a reference that is not set, so a view may lack any element.
 */
#include "match/GenericCard.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/ArchetypeData.h"
#include "match/Card.h"
#include "match/CardManager.h"

namespace morvale
{

namespace
{

constexpr engine::Color WHITE{1, 1, 1, 1};
// Alpha 0 makes an image invisible while its sprite stays set, so a later switch to WHITE brings
// it back.
constexpr engine::Color CLEAR{1, 1, 1, 0};
constexpr engine::Color DARK{0.3125f, 0.3125f, 0.3125f, 1};

void Show(const engine::Ref<engine::Image>& a_image, std::shared_ptr<engine::Sprite> a_sprite)
{
    if (engine::Image* image = a_image.Get())
        image->sprite = std::move(a_sprite);
}

void Show(const engine::Ref<engine::Label>& a_label, std::string a_text)
{
    if (engine::Label* label = a_label.Get())
        label->SetText(std::move(a_text));
}

void Tint(const engine::Ref<engine::Image>& a_image, const engine::Color& a_color)
{
    if (engine::Image* image = a_image.Get())
        image->color = a_color;
}

} // namespace

void GenericCard::Describe(engine::Class<GenericCard>& a_class)
{
    // These strings are the names the fields are registered under, so renaming a member does not
    // require changing its string.
    a_class.Field("woodBackgroundImage", &GenericCard::woodBackgroundImage)
        .Field("paperBackgroundImage", &GenericCard::paperBackgroundImage)
        .Field("incomeBackgroundImage", &GenericCard::incomeBackgroundImage)
        .Field("portraitImage", &GenericCard::portraitImage)
        .Field("iconImage", &GenericCard::iconImage)
        .Field("incomeText", &GenericCard::incomeText)
        .Field("nameText", &GenericCard::nameText)
        .Field("greyImages", &GenericCard::greyImages);
}

void GenericCard::SetCardInfos(std::shared_ptr<CardVariant> a_variant)
{
    cardVariantData = std::move(a_variant);
    const CardManager* cards = Core::Instance().cardManager.get();
    // Without a variant the placeholder still gets a frame and an icon, those of Control. If there
    // is no art at all, the four images receive a null sprite instead of keeping the previous
    // card's.
    const EArchetype archetype = cardVariantData ? cardVariantData->archetype() : EArchetype::Control;
    const std::shared_ptr<ArchetypeData> art = cards ? cards->GetArchetypeData(archetype) : nullptr;
    Show(woodBackgroundImage, art ? art->wood : nullptr);
    Show(paperBackgroundImage, art ? art->paper : nullptr);
    Show(incomeBackgroundImage, art ? art->income : nullptr);
    Show(iconImage, art ? art->icon : nullptr);

    if (cardVariantData)
    {
        // The check avoids fetching a portrait sprite for a view that has no place to show it.
        if (portraitImage)
            Show(portraitImage, cardVariantData->GetVariantPortrait());
        const uint8_t cost = cardVariantData->incomeCost();
        // A free card shows no number. The one-byte cost is promoted to int by to_string, so 5
        // gives the text "5".
        Show(incomeText, cost == 0 ? std::string() : std::to_string(cost));
        Show(nameText, cardVariantData->label());
        return;
    }
    if (portraitImage)
    {
        AssetLoader* loader = Core::Instance().assetLoader.get();
        Show(portraitImage,
             loader ? loader->GetAssetFromBundle<engine::Sprite>("Card_Debug_Null", "graphics/ui") : nullptr);
    }
    Show(incomeText, "X");
    Show(nameText, "-");
}

void GenericCard::SetDisplayMode(EDisplayMode a_mode)
{
    switch (a_mode)
    {
    case EDisplayMode::Normal:
        Tint(paperBackgroundImage, WHITE);
        for (const auto& image : greyImages)
            Tint(image, WHITE);
        break;
    case EDisplayMode::Locked:
        Tint(paperBackgroundImage, WHITE);
        // The grey images are tinted after the paper, so a paper image that is also listed among
        // them ends up hidden.
        for (const auto& image : greyImages)
            Tint(image, CLEAR);
        break;
    case EDisplayMode::blackened:
        for (const auto& image : greyImages)
            Tint(image, WHITE);
        // Here the paper comes last, so it stays dark even if greyImages lists it too.
        Tint(paperBackgroundImage, DARK);
        break;
    default:
        break;
    }
}

} // namespace morvale
