/*
 * Holds the components a map template carries, and paints its ground from text. On Awake the
 * painter turns each row into cells of the Tilemap on its own object, looking characters up in the
 * legend.
 */
#include "world/terrain/BakedMapData.h"

#include "core/widgets/GifViewer.h"
#include "engine/graphics/Tilemap.h"
#include "engine/scene/Object.h"

#include <stdexcept>

namespace morvale
{

void BakedMapData::Describe(engine::Class<BakedMapData>& a_class)
{
    a_class.Field("tutoGif", &BakedMapData::tutoGif);
}

void TileMapChunk::Describe(engine::Class<TileMapChunk>& a_class)
{
    a_class.Field("chunckSize", &TileMapChunk::chunckSize).Field("tileMapRenderers", &TileMapChunk::tileMapRenderers);
}

void TileMapChunk::Start()
{
    // Without a first renderer the described chunk size stays as it was.
    if (!tileMapRenderers.empty() && tileMapRenderers.front())
        chunckSize = {engine::Tilemap::CHUNK_SIZE, engine::Tilemap::CHUNK_SIZE, 1};
}

void MapTilePainter::Brush::Describe(engine::Class<Brush>& a_class)
{
    a_class.Field("key", &Brush::key).Field("tile", &Brush::tile);
}

void MapTilePainter::Describe(engine::Class<MapTilePainter>& a_class)
{
    a_class.Field("legend", &MapTilePainter::legend)
        .Field("rows", &MapTilePainter::rows)
        .Field("firstCell", &MapTilePainter::firstCell);
}

void MapTilePainter::Awake()
{
    Paint();
}

void MapTilePainter::Paint()
{
    engine::Tilemap* tilemap = Get<engine::Tilemap>();
    if (!tilemap)
        throw std::logic_error("MapTilePainter needs a Tilemap on its object");
    const int height = static_cast<int>(rows.size());
    for (int row = 0; row < height; ++row)
    {
        const std::string& line = rows[static_cast<size_t>(row)];
        // The first row is the top one.
        const int y = firstCell.y + height - 1 - row;
        // Rows may differ in length; each starts at firstCell.x.
        for (size_t column = 0; column < line.size(); ++column)
        {
            const char key = line[column];
            // Skipped cells are not cleared, so painting again leaves earlier tiles there. These
            // two characters can never name a brush.
            if (key == '.' || key == ' ')
                continue;
            // The first matching brush wins, and a key that is not exactly one char long never
            // matches.
            const auto brush =
                std::find_if(legend.begin(), legend.end(),
                             [key](const Brush& a_brush) { return a_brush.key.size() == 1 && a_brush.key[0] == key; });
            // Cells painted before the unknown character keep their tiles.
            if (brush == legend.end())
                throw std::invalid_argument(std::string("No tile for the map character '") + key + "'");
            tilemap->SetTile({firstCell.x + static_cast<int>(column), y}, brush->tile);
        }
    }
}

} // namespace morvale
