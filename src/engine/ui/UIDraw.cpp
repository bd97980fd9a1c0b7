#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

// Kept apart from the rest of the UI system so that code which only lays out and hits UI links without a renderer.
namespace engine
{

void UISystem::Draw(Renderer& a_renderer)
{
    screenSize = a_renderer.ScreenSize();
    BuildDrawList();
    for (const DrawItem& item : m_drawItems)
    {
        const uint64_t key = Renderer::SortKey(SORTING_LAYER, item.sortingOrder, 0);
        a_renderer.SubmitQuads(key, item.texture, nullptr, item.vertices, item.clipped ? &item.clip : nullptr);
    }
}

} // namespace engine
