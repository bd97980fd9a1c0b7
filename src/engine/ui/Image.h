#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <memory>

namespace engine
{

enum class EImageType : uint8_t
{
    Simple,
    /// Nine-slice: the sprite's border keeps its size and the middle stretches.
    Sliced,
    /// Only a part of the picture, by fillAmount: a bar or a radial cooldown.
    Filled,
};

enum class EFillMethod : uint8_t
{
    Horizontal,
    Vertical,
    Radial360,
};

/// A sprite (or a plain colour) stretched, nine-sliced or partly filled over the rectangle.
class Image : public Graphic, public ILayoutSource
{
public:
    std::shared_ptr<Sprite> sprite;
    /// Shown in place of sprite when set (sprite swap transitions).
    std::shared_ptr<Sprite> overrideSprite;
    EImageType type = EImageType::Simple;
    EFillMethod fillMethod = EFillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Sliced: draws the middle.
    bool fillCenter = true;
    /// Simple and filled: fits the picture inside the rectangle without stretching it.
    bool preserveAspect = false;

    const Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

    /// The sprite's own size; for a sliced one the border is the least.
    void GetLayoutSizes(int a_axis, LayoutSizes& a_sizes) const override;

    static void Describe(Class<Image>& a_class);

protected:
    void Populate(UIMesh& a_mesh, const Box& a_rect) override;
    bool ContentChanged() override;

private:
    struct Shown
    {
        const Sprite* sprite = nullptr;
        EImageType type{};
        EFillMethod fillMethod{};
        int fillOrigin = 0;
        float fillAmount = 0;
        bool fillClockwise = false;
        bool fillCenter = false;
        bool preserveAspect = false;
        bool operator==(const Shown&) const = default;
    };
    Shown Current() const;

    void PopulateSliced(UIMesh& a_mesh, const Box& a_rect, const Sprite& a_sprite);
    void PopulateFilled(UIMesh& a_mesh, const Box& a_box, const Sprite* a_sprite);

    Shown m_shown;
};

} // namespace engine
