#pragma once

#include "engine/graphics/TilemapRenderer.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace morvale
{

class GifData;

/// The data of a map template: the animated picture that teaches the map in the match lobby.
class BakedMapData : public engine::Component
{
public:
    std::shared_ptr<GifData> tutoGif;

    static void Describe(engine::Class<BakedMapData>& a_class);
};

/// A map-making aid: records the chunk size of the map's tile renderers when it starts. The engine's tile maps all
/// share one fixed chunk size, so there is nothing to hand back to them afterwards.
class TileMapChunk : public engine::Component
{
public:
    engine::Int3 chunckSize{};
    std::vector<engine::Ref<engine::TilemapRenderer>> tileMapRenderers;

    void Start() override;

    static void Describe(engine::Class<TileMapChunk>& a_class);
};

/// Marks a cell of the visibility grid in a map template; it has no behaviour.
class VisibilityCell : public engine::Component
{
};

/// Paints a tile map of its object from rows of text, top row first: each character names a tile through the
/// legend ('.' or a space leaves the cell empty). Cell (0, 0) is the bottom-left character of the block, and
/// `firstCell` moves the whole block. This is how map templates lay out their ground.
class MapTilePainter : public engine::Component
{
public:
    struct Brush
    {
        std::string key;
        std::shared_ptr<engine::Tile> tile;

        static void Describe(engine::Class<Brush>& a_class);
    };

    std::vector<Brush> legend;
    std::vector<std::string> rows;
    engine::Int2 firstCell{};

    void Awake() override;
    /// Sets every cell of the rows on the object's tile map; throws std::invalid_argument for a character that the
    /// legend does not name.
    void Paint();

    static void Describe(engine::Class<MapTilePainter>& a_class);
};

} // namespace morvale
