/*
 * Photographs the scene's tile maps square by square and leaves a textured quad in place of each
 * square. Convert sets up one camera and one render target, moves the tile maps to the camera's
 * layer, and joins their cell bounds into one box. SquareCentres cuts that box into squares, and
 * CreateMegaTile draws, reads back and places each in turn. The renderer's target is shared state:
 * Convert binds it at the start and releases it on both ways out.
 */
#include "world/terrain/Grid2Tex.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Layers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Tilemap.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <cmath>
#include <memory>

namespace morvale
{

namespace
{

void CollectTilemaps(engine::Object& a_object, std::vector<engine::Tilemap*>& a_found)
{
    // Convert passes the same vector for every root, so this call has to add to a_found and not
    // clear it.
    a_object.GetAllInChildren(a_found);
}

std::shared_ptr<engine::Material> BakedMaterial()
{
    // Built on the first bake and then shared by the quads of every later one.
    static const auto material = std::make_shared<engine::Material>(
        engine::Material{Grid2Tex::MATERIAL, engine::EBlend::Opaque, engine::EColorRule::Tint, {}});
    return material;
}

} // namespace

std::vector<engine::Vec3> Grid2Tex::SquareCentres(const engine::Box& a_bounds)
{
    // Rounding up lets the last column and row reach past the box rather than leave a strip
    // uncovered. A box 20 wide and 10 high from (0, 0) gives 2 columns and 1 row, with centres at
    // x 5.12 and 15.36, y 5.12. A box of no width or height gives no squares.
    const int across = static_cast<int>(std::ceil(a_bounds.Width() / SQUARE_SIDE));
    const int up = static_cast<int>(std::ceil(a_bounds.Height() / SQUARE_SIDE));
    std::vector<engine::Vec3> centres;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < up; ++j)
            centres.emplace_back(a_bounds.min.x + SQUARE_SIDE * static_cast<float>(i) + SQUARE_SIDE / 2,
                                 a_bounds.min.y + SQUARE_SIDE * static_cast<float>(j) + SQUARE_SIDE / 2, -10.0f);
    return centres;
}

void Grid2Tex::Convert()
{
    engine::World& world = engine::World::Get();
    engine::Object& cameraObject = world.CreateObject("Grid2Tex_Cam");
    cameraObject.GetTransform().SetLocalPosition(engine::Vec3{0, 0, -1});
    engine::Camera& camera = cameraObject.Add<engine::Camera>();
    camera.backgroundColor = engine::colors::BLACK;
    camera.clearFlags = engine::ECameraClear::Color;
    // The orthographic size is half the visible height, so the square target shows exactly one
    // square.
    camera.orthographicSize = SQUARE_SIDE / 2;
    camera.cullingMask = engine::LayerMask::Of({engine::LayerNames::NameToLayer(LAYER)});
    camera.targetTexture = engine::Texture::CreateRenderTarget({RESOLUTION, RESOLUTION}, "Grid2Tex");
    engine::Renderer::Get().SetTarget(camera.targetTexture);

    std::vector<engine::Tilemap*> tilemaps;
    for (engine::Object* root : world.Roots())
        CollectTilemaps(*root, tilemaps);
    if (tilemaps.empty())
    {
        engine::Renderer::Get().SetTarget(nullptr);
        return;
    }
    const int layer = engine::LayerNames::NameToLayer(LAYER);
    // Starts inside out, so that the first map with cells replaces both corners. If every map is
    // empty it stays inside out, and the test before the bake skips it.
    engine::Box bounds{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                       {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (engine::Tilemap* tilemap : tilemaps)
    {
        tilemap->GetObject().SetLayer(layer);
        const engine::Tilemap::CellBounds cells = tilemap->Bounds();
        if (cells.empty)
            continue;
        const engine::Vec2 low = tilemap->origin + engine::Vec2(cells.min) * tilemap->cellSize;
        // The greatest cell is itself part of the map, hence the + 1: cells 0 to 9 of size 1 reach
        // to 10.
        const engine::Vec2 high = tilemap->origin + engine::Vec2(cells.max + 1) * tilemap->cellSize;
        bounds.min = glm::min(bounds.min, low);
        bounds.max = glm::max(bounds.max, high);
    }
    if (bounds.min.x <= bounds.max.x)
        for (const engine::Vec3 centre : SquareCentres(bounds))
            CreateMegaTile(centre, SQUARE_SIDE, RESOLUTION, camera);
    engine::Renderer::Get().SetTarget(nullptr);
}

engine::Object& Grid2Tex::CreateMegaTile(engine::Vec3 a_center, float a_side, int a_resolution,
                                         engine::Camera& a_camera)
{
    a_camera.GetTransform().SetLocalPosition(a_center);
    engine::Renderer& renderer = engine::Renderer::Get();
    // Only the baking camera may draw into this pass.
    std::vector<engine::Camera*> others;
    for (engine::Camera* camera : engine::Graphics::Get().Cameras())
        if (camera != &a_camera)
            others.push_back(camera);
    for (engine::Camera* camera : others)
        camera->SetEnabled(false);
    engine::Graphics::Get().DrawWorld(renderer);
    for (engine::Camera* camera : others)
        camera->SetEnabled(true);
    // Bound again after the drawing, so that ReadPixels takes the baked picture whatever target
    // DrawWorld left behind.
    renderer.SetTarget(a_camera.targetTexture);
    const float side = static_cast<float>(a_resolution);
    std::vector<uint32_t> pixels = renderer.ReadPixels(engine::Box{{0, 0}, {side, side}});

    auto texture = std::make_shared<engine::Texture>(engine::Int2{a_resolution, a_resolution}, "MegaTile");
    texture->EditPixels() = std::move(pixels);
    // The bake is opaque: 24-bit colour, alpha forced full.
    for (uint32_t& pixel : texture->EditPixels())
        pixel |= 0xFF000000u;
    texture->MarkChanged();

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "MegaTile";
    sprite->texture = texture;
    sprite->rect = engine::Box{{0, 0}, {side, side}};
    // As many pixels per unit as the picture is wide makes the sprite one unit wide, so the scale
    // of a_side below is its final size.
    sprite->pixelsPerUnit = side;

    engine::Object& quad = engine::World::Get().CreateObject("MegaTile");
    quad.GetTransform().SetLocalPosition(engine::Vec3{a_center.x, a_center.y, 0});
    quad.GetTransform().SetLocalScale(engine::Vec3{a_side, a_side, a_side});
    engine::SpriteRenderer& spriteRenderer = quad.Add<engine::SpriteRenderer>();
    spriteRenderer.sprite = sprite;
    spriteRenderer.material = BakedMaterial();
    return quad;
}

} // namespace morvale
