/*
 * Packs pictures into square pages by shelves. Add checks the picture, has Allocate reserve a cell
 * for it and its repeated edges, copies the pixels and keeps the resulting sprite for Find. Pages,
 * shelves and page bottoms are three vectors sharing one index per page, so they must grow
 * together.
 */
#include "engine/render/Atlas.h"

#include <algorithm>
#include <stdexcept>

namespace engine
{

Atlas::Atlas() : Atlas(Options{}) {}

Atlas::Atlas(Options a_options) : m_options(std::move(a_options))
{
    if (m_options.pageSize <= 0 || m_options.extrude < 0 || m_options.spacing < 0)
        throw std::invalid_argument("Atlas options out of range");
}

Atlas::Place Atlas::Allocate(Int2 a_cell)
{
    const int size = m_options.pageSize;
    const int spacing = m_options.spacing;
    // Each page is tried by its open shelves, then by a new shelf below them; a new page is made
    // only when none has room.
    for (size_t page = 0; page < m_pages.size(); ++page)
    {
        // The shelf that fits with the least height to spare, so that small pictures do not fill tall shelves.
        Shelf* best = nullptr;
        for (Shelf& shelf : m_shelves[page])
        {
            const bool fits = shelf.height >= a_cell.y && shelf.used + a_cell.x <= size;
            if (fits && (!best || shelf.height < best->height))
                best = &shelf;
        }
        if (!best && m_pageBottoms[page] + a_cell.y <= size)
        {
            best = &m_shelves[page].emplace_back(Shelf{m_pageBottoms[page], a_cell.y, 0});
            m_pageBottoms[page] += a_cell.y + spacing;
        }
        if (best)
        {
            const Int2 corner{best->used, best->top};
            // Spacing counts only toward the next cell, so the last may end right at the page's
            // edge. By default a picture 10 pixels wide takes a cell of 12, and the next starts 13
            // further on.
            best->used += a_cell.x + spacing;
            return {page, corner};
        }
    }

    auto texture = std::make_shared<Texture>(Int2{size, size}, m_options.name + "#" + std::to_string(m_pages.size()));
    texture->smooth = m_options.smooth;
    m_pages.push_back(std::move(texture));
    m_shelves.push_back({Shelf{0, a_cell.y, a_cell.x + spacing}});
    m_pageBottoms.push_back(a_cell.y + spacing);
    return {m_pages.size() - 1, Int2{0, 0}};
}

Sprite Atlas::Add(std::string a_name, const Texture& a_picture, Vec2 a_pivot, float a_pixelsPerUnit, Vec4 a_border)
{
    // The checks all come before Allocate, so a refused picture takes up no page space.
    if (a_picture.IsRenderTarget() || a_picture.Width() == 0 || a_picture.Height() == 0)
        throw std::invalid_argument("Picture '" + a_name + "' has no pixels to pack");
    const int extrude = m_options.extrude;
    const Int2 size = a_picture.Size();
    const Int2 cell = size + 2 * extrude;
    if (cell.x > m_options.pageSize || cell.y > m_options.pageSize)
        throw std::invalid_argument("Picture '" + a_name + "' is larger than an atlas page");
    if (m_sprites.contains(a_name))
        throw std::invalid_argument("Atlas already has a picture named '" + a_name + "'");

    const Place place = Allocate(cell);
    Texture& page = *m_pages[place.page];
    std::vector<uint32_t>& pagePixels = page.EditPixels();
    const std::vector<uint32_t>& source = a_picture.Pixels();
    const int pageWidth = page.Width();
    for (int y = -extrude; y < size.y + extrude; ++y)
    {
        const int sourceRow = std::clamp(y, 0, size.y - 1) * size.x;
        // Points at the picture's own column 0, so a negative x lands in the left margin, where
        // clamping repeats source column 0.
        uint32_t* row = pagePixels.data() + (place.corner.y + extrude + y) * pageWidth + place.corner.x + extrude;
        for (int x = -extrude; x < size.x + extrude; ++x)
            row[x] = source[sourceRow + std::clamp(x, 0, size.x - 1)];
    }
    page.MarkChanged();

    Sprite sprite;
    sprite.name = a_name;
    sprite.texture = m_pages[place.page];
    // Leaves out the repeated edge: with an extrude of 1, a 10 by 10 picture in the cell at (0, 0)
    // starts at (1, 1).
    sprite.rect = Box::FromSize(Vec2(place.corner + extrude), Vec2(size));
    sprite.pivot = a_pivot;
    sprite.pixelsPerUnit = a_pixelsPerUnit;
    sprite.border = a_border;
    m_sprites.emplace(std::move(a_name), sprite);
    return sprite;
}

const Sprite* Atlas::Find(std::string_view a_name) const
{
    // Map nodes do not move, so the returned pointer outlasts later calls to Add.
    const auto found = m_sprites.find(a_name);
    return found == m_sprites.end() ? nullptr : &found->second;
}

} // namespace engine
