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
        const size_t quads = item.vertices.size() / 4;
        // One shared index list, 0 1 2 0 2 3 per quad, grown to the largest run seen.
        for (size_t quad = m_quadIndices.size() / 6; quad < quads; ++quad)
        {
            const int first = static_cast<int>(quad * 4);
            m_quadIndices.insert(m_quadIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        const uint64_t key = Renderer::SortKey(SORTING_LAYER, item.sortingOrder, 0);
        a_renderer.Submit(key, item.texture, nullptr, item.vertices,
                          std::span<const int>(m_quadIndices).first(quads * 6), item.clipped ? &item.clip : nullptr);
    }
}

} // namespace engine
