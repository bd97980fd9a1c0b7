/*
 * Records the UI's enumerations and component classes under text names, each string spelled
 * exactly like the enumerator or class it stands for. The enumerations come first, then the
 * classes, each listed with its base class, and a base registered here stands before the classes
 * derived from it. Transform and Component are bases too but are not registered here, which is why
 * the scene classes have to be registered earlier.
 */
#include "engine/ui/UIClasses.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine
{

void RegisterUIClasses()
{
    // The enum type is part of each registration because names repeat between types: "UpperLeft"
    // is in both ETextAnchor and EGridCorner, and "Horizontal" in both EFillMethod and EGridAxis.
    // A new enumerator needs its own pair here, since the lists are written out by hand.
    RegisterEnum<EImageType>(
        {{"Simple", EImageType::Simple}, {"Sliced", EImageType::Sliced}, {"Filled", EImageType::Filled}});
    RegisterEnum<EFillMethod>({{"Horizontal", EFillMethod::Horizontal},
                               {"Vertical", EFillMethod::Vertical},
                               {"Radial360", EFillMethod::Radial360}});
    // Three rows by three columns, the row first in the name: "MiddleRight" is the middle row at
    // the right edge.
    RegisterEnum<ETextAnchor>({{"UpperLeft", ETextAnchor::UpperLeft},
                               {"UpperCenter", ETextAnchor::UpperCenter},
                               {"UpperRight", ETextAnchor::UpperRight},
                               {"MiddleLeft", ETextAnchor::MiddleLeft},
                               {"MiddleCenter", ETextAnchor::MiddleCenter},
                               {"MiddleRight", ETextAnchor::MiddleRight},
                               {"LowerLeft", ETextAnchor::LowerLeft},
                               {"LowerCenter", ETextAnchor::LowerCenter},
                               {"LowerRight", ETextAnchor::LowerRight}});
    RegisterEnum<EGridCorner>({{"UpperLeft", EGridCorner::UpperLeft},
                               {"UpperRight", EGridCorner::UpperRight},
                               {"LowerLeft", EGridCorner::LowerLeft},
                               {"LowerRight", EGridCorner::LowerRight}});
    RegisterEnum<EGridAxis>({{"Horizontal", EGridAxis::Horizontal}, {"Vertical", EGridAxis::Vertical}});
    RegisterEnum<EGridConstraint>({{"Flexible", EGridConstraint::Flexible},
                                   {"FixedColumnCount", EGridConstraint::FixedColumnCount},
                                   {"FixedRowCount", EGridConstraint::FixedRowCount}});
    RegisterEnum<EFitMode>({{"Unconstrained", EFitMode::Unconstrained},
                            {"MinSize", EFitMode::MinSize},
                            {"PreferredSize", EFitMode::PreferredSize}});
    RegisterEnum<ETransition>(
        {{"None", ETransition::None}, {"ColorTint", ETransition::ColorTint}, {"SpriteSwap", ETransition::SpriteSwap}});
    RegisterEnum<ESliderDirection>({{"LeftToRight", ESliderDirection::LeftToRight},
                                    {"RightToLeft", ESliderDirection::RightToLeft},
                                    {"BottomToTop", ESliderDirection::BottomToTop},
                                    {"TopToBottom", ESliderDirection::TopToBottom}});
    RegisterEnum<EMovementType>({{"Unrestricted", EMovementType::Unrestricted},
                                 {"Elastic", EMovementType::Elastic},
                                 {"Clamped", EMovementType::Clamped}});
    RegisterEnum<EContentType>({{"Standard", EContentType::Standard},
                                {"IntegerNumber", EContentType::IntegerNumber},
                                {"DecimalNumber", EContentType::DecimalNumber},
                                {"Password", EContentType::Password}});
    // Labels have separate horizontal and vertical alignments besides the combined ETextAnchor, so
    // "Left" here and "MiddleLeft" there belong to different types.
    RegisterEnum<EHorizontalAlign>({{"Left", EHorizontalAlign::Left},
                                    {"Center", EHorizontalAlign::Center},
                                    {"Right", EHorizontalAlign::Right},
                                    {"Justified", EHorizontalAlign::Justified}});
    RegisterEnum<EVerticalAlign>(
        {{"Top", EVerticalAlign::Top}, {"Middle", EVerticalAlign::Middle}, {"Bottom", EVerticalAlign::Bottom}});
    RegisterEnum<EOverflow>(
        {{"Visible", EOverflow::Visible}, {"Truncate", EOverflow::Truncate}, {"Ellipsis", EOverflow::Ellipsis}});

    // The second type argument is the base. RectTransform extends Transform rather than Component,
    // so it can take the place of an object's transform; the UI walk casts the transform to it to
    // get a mask's box.
    Register<RectTransform, Transform>("RectTransform");
    Register<Canvas, Component>("Canvas");
    Register<CanvasGroup, Component>("CanvasGroup");
    // Has to stay above Image and Label, which name it as their base.
    Register<Graphic, Component>("Graphic");
    Register<Image, Graphic>("Image");
    Register<Label, Graphic>("Label");
    Register<RectMask, Component>("RectMask");
    Register<LayoutElement, Component>("LayoutElement");
    // Base of the three layout groups that follow, so it goes before them.
    Register<LayoutGroup, Component>("LayoutGroup");
    Register<HorizontalLayoutGroup, LayoutGroup>("HorizontalLayoutGroup");
    Register<VerticalLayoutGroup, LayoutGroup>("VerticalLayoutGroup");
    Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    Register<ContentSizeFitter, Component>("ContentSizeFitter");
    // Button, Toggle, Slider, Dropdown and InputField build on this one. Only the class base is
    // named: event interfaces such as Toggle's IPointerClickHandler are found by dynamic_cast when
    // an event is sent and need no entry here.
    Register<Selectable, Component>("Selectable");
    Register<Button, Selectable>("Button");
    Register<Toggle, Selectable>("Toggle");
    Register<ToggleGroup, Component>("ToggleGroup");
    Register<Slider, Selectable>("Slider");
    Register<Dropdown, Selectable>("Dropdown");
    Register<DropdownItem, Component>("DropdownItem");
    Register<ScrollRect, Component>("ScrollRect");
    Register<InputField, Selectable>("InputField");
}

} // namespace engine
