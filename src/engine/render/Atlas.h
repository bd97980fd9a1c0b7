#pragma once

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Packs many small pictures into a few large pages, so that sprites cut from one page share a texture and draw in
/// one call. Each picture is copied with its edge pixels repeated around it, so that linear filtering at a sprite's
/// border samples the sprite itself and never its neighbour.
class Atlas
{
public:
    struct Options
    {
        /// Width and height of each page, in pixels.
        int pageSize = 2048;
        /// Edge pixels repeated around each picture.
        int extrude = 1;
        /// Transparent pixels between the extruded edges of neighbours.
        int spacing = 1;
        bool smooth = true;
        std::string name = "Atlas";
    };

    Atlas();
    explicit Atlas(Options a_options);

    /// Copies a_picture into a page and returns its sprite. Throws for a picture that has no pixels, does not fit on a
    /// page, or a name already added.
    Sprite Add(std::string a_name, const Texture& a_picture, Vec2 a_pivot = {0.5f, 0.5f}, float a_pixelsPerUnit = 100,
               Vec4 a_border = {});

    /// Null for a name never added.
    const Sprite* Find(std::string_view a_name) const;

    const std::vector<std::shared_ptr<Texture>>& Pages() const { return m_pages; }
    const Options& GetOptions() const { return m_options; }

private:
    /// A row of cells, filled from the left.
    struct Shelf
    {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    struct Place
    {
        size_t page = 0;
        Int2 corner{};
    };

    Place Allocate(Int2 a_cell);

    Options m_options;
    std::vector<std::shared_ptr<Texture>> m_pages;
    /// Shelves of each page, and the first row below the last shelf.
    std::vector<std::vector<Shelf>> m_shelves;
    std::vector<int> m_pageBottoms;
    std::map<std::string, Sprite, std::less<>> m_sprites;
};

} // namespace engine
