#include "engine/ui/Canvas.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine
{

void Canvas::Describe(Class<Canvas>& a_class)
{
    a_class.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleWithScreen", &Canvas::scaleWithScreen)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("expand", &Canvas::expand);
}

RectTransform& Canvas::Rect() const
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect)
        throw std::logic_error("Canvas \"" + GetObject().name + "\" needs a RectTransform");
    return *rect;
}

Canvas* Canvas::RootOf(const Object& a_object)
{
    Canvas* root = nullptr;
    for (const Object* object = &a_object; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (UIKindsOf(*component) & UI_CANVAS)
            {
                root = static_cast<Canvas*>(component.get());
                break;
            }
    return root;
}

void Canvas::FitScreen(Int2 a_screenSize)
{
    const Vec3 settings{scaleWithScreen ? (expand ? 2.0f : 1.0f) : 0.0f, matchWidthOrHeight,
                        referenceResolution.x * 7919 + referenceResolution.y};
    if (a_screenSize == m_fittedScreen && settings == m_fittedSettings)
        return;
    m_fittedScreen = a_screenSize;
    m_fittedSettings = settings;

    const Vec2 screen = glm::max(Vec2(a_screenSize), Vec2(1, 1));
    float scale = 1;
    if (scaleWithScreen && referenceResolution.x > 0 && referenceResolution.y > 0)
    {
        const float byWidth = std::log2(screen.x / referenceResolution.x);
        const float byHeight = std::log2(screen.y / referenceResolution.y);
        scale = expand ? std::exp2(std::min(byWidth, byHeight))
                       : std::exp2(byWidth + (byHeight - byWidth) * Clamp01(matchWidthOrHeight));
    }
    m_pixelScale = scale;

    RectTransform& rect = Rect();
    rect.m_anchorMin = rect.m_anchorMax = rect.m_pivot = Vec2(0, 0);
    rect.m_anchoredPosition = Vec2(0, 0);
    rect.m_sizeDelta = screen / scale;
    rect.SetLocalScale({scale, scale, 1});
    layoutDirty = true;
}

void Canvas::OnEnable()
{
    if (UISystem::Exists())
        UISystem::Get().AddCanvas(*this);
}

void Canvas::OnDisable()
{
    if (UISystem::Exists())
        UISystem::Get().RemoveCanvas(*this);
}

void CanvasGroup::Describe(Class<CanvasGroup>& a_class)
{
    a_class.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::AllowsInteraction(const Object& a_object)
{
    for (const Object* object = &a_object; object; object = object->Parent())
        for (const CanvasGroup* group : object->GetAll<CanvasGroup>())
            if (group->Enabled() && !group->interactable)
                return false;
    return true;
}

} // namespace engine
