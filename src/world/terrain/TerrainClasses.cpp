/*
 * Enters the terrain's spawn flag enumeration, its components and its tile class into the engine's
 * registry, each under a text name.
 */
#include "world/terrain/TerrainClasses.h"

#include "world/terrain/ActionArea.h"
#include "world/terrain/BakedMapData.h"
#include "world/terrain/Grid2Tex.h"
#include "world/terrain/LnrTile.h"
#include "world/terrain/TerrainManager.h"

namespace morvale
{

void RegisterTerrainClasses()
{
    engine::RegisterEnum<ESpawnFlag>(
        {{"None", ESpawnFlag::None}, {"Spell", ESpawnFlag::Spell}, {"Unit", ESpawnFlag::Unit}});
    // The second type argument names the base class under which the type is registered.
    engine::Register<TerrainManager, engine::Component>("TerrainManager");
    engine::Register<ActionArea, engine::Component>("ActionArea");
    engine::Register<AreaVisual, engine::Component>("AreaVisual");
    engine::Register<BakedMapData, engine::Component>("BakedMapData");
    engine::Register<TileMapChunk, engine::Component>("TileMapChunk");
    engine::Register<VisibilityCell, engine::Component>("VisibilityCell");
    engine::Register<MapTilePainter, engine::Component>("MapTilePainter");
    engine::Register<Grid2Tex, engine::Component>("Grid2Tex");
    // The one entry with another base: LnrTile derives from engine::Tile and is not a component.
    engine::Register<LnrTile, engine::Tile>("LnrTile");
}

} // namespace morvale
