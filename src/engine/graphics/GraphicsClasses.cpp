/*
 * Gives the graphics enumerations and classes the text names they are registered under. One
 * function runs straight through: the names of enum values first, then the components with their
 * base classes, then the mesh and tile types. It keeps no state of its own, so its whole effect
 * lies in the registration calls.
 */
#include "engine/graphics/GraphicsClasses.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/graphics/TilemapRenderer.h"

namespace engine
{

void RegisterGraphicsClasses()
{
    RegisterEnum<ECameraClear>({{"Color", ECameraClear::Color}, {"Nothing", ECameraClear::Nothing}});
    RegisterEnum<ESpriteDrawMode>({{"Simple", ESpriteDrawMode::Simple}, {"Sliced", ESpriteDrawMode::Sliced}});
    RegisterEnum<EHorizontalAlign>({{"Left", EHorizontalAlign::Left},
                                    {"Center", EHorizontalAlign::Center},
                                    {"Right", EHorizontalAlign::Right},
                                    {"Justified", EHorizontalAlign::Justified}});
    RegisterEnum<EVerticalAlign>(
        {{"Top", EVerticalAlign::Top}, {"Middle", EVerticalAlign::Middle}, {"Bottom", EVerticalAlign::Bottom}});
    RegisterEnum<ELineJoin>({{"Miter", ELineJoin::Miter}, {"Round", ELineJoin::Round}});

    // The second type is the base class, and a base from this list comes before the classes that
    // name it: Renderer before SpriteRenderer, Tile before AutoTile. Keep that order when adding a
    // class. Component is not in the list, so it has to be known beforehand.
    Register<Camera, Component>("Camera");
    Register<RendererComponent, Component>("Renderer");
    Register<SpriteRenderer, RendererComponent>("SpriteRenderer");
    Register<MeshFilter, Component>("MeshFilter");
    Register<MeshRenderer, RendererComponent>("MeshRenderer");
    Register<LineRenderer, RendererComponent>("LineRenderer");
    Register<TextMesh, RendererComponent>("TextMesh");
    Register<Tilemap, Component>("Tilemap");
    Register<TilemapRenderer, RendererComponent>("TilemapRenderer");

    Register<Mesh>("Mesh");
    Register<Tile>("Tile");
    Register<AutoTile, Tile>("AutoTile");
}

} // namespace engine
