#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class Image;
class Label;
} // namespace engine

namespace morvale
{

class CardVariant;

/// The base of every card on screen: fills the card's images and texts from a variant, and tints it for the three
/// display modes. Every view element is optional.
class GenericCard : public engine::Component
{
public:
    enum class EDisplayMode : int32_t
    {
        Normal = 0,
        Locked = 1,
        blackened = 2,
    };

    engine::Ref<engine::Image> woodBackgroundImage;
    engine::Ref<engine::Image> paperBackgroundImage;
    engine::Ref<engine::Image> incomeBackgroundImage;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Label> incomeText;
    engine::Ref<engine::Label> nameText;
    /// Tinted by the display mode.
    std::vector<engine::Ref<engine::Image>> greyImages;
    /// The variant shown; none shows the placeholder card.
    std::shared_ptr<CardVariant> cardVariantData;

    /// Derived views call this first, then do their own work.
    virtual void SetCardInfos(std::shared_ptr<CardVariant> a_variant);
    virtual void SetDisplayMode(EDisplayMode a_mode);

    static void Describe(engine::Class<GenericCard>& a_class);
};

} // namespace morvale
