/*
 * Chooses sprite, turn and colour for a ground cell from the tiles around it. GetTileData turns
 * the eight neighbours into a four-bit mask through QuarterMask, looks the mask up in LOOKS, picks
 * a sprite of that kind at random and turns it with Turn. Because a look depends on the
 * neighbours, RefreshTile carries a change at one cell to the whole block around it.
 */
#include "world/terrain/LnrTile.h"

#include "engine/Engine.h"
#include "engine/platform/Random.h"

#include <array>
#include <cmath>

namespace morvale
{

namespace
{

enum class EKind : uint8_t
{
    Dot,
    Corner,
    Border,
    InverseCorner,
    OppositeCorner,
    Full,
};

// One entry of LOOKS, which has to hold 16 of them in mask order, since the mask is used directly
// as the index.
struct Look
{
    EKind kind;
    /// Degrees counter-clockwise; -1 for a random quarter turn.
    int rotation;
};

// Indexed by the quarter mask: the kind of sprite and how far to turn it from its drawn orientation.
constexpr std::array<Look, 16> LOOKS{{
    {EKind::Dot, -1},            // 0
    {EKind::Corner, 270},        // 1 TL
    {EKind::Corner, 180},        // 2 TR
    {EKind::Border, 180},        // 3 TL TR
    {EKind::Corner, 90},         // 4 BR
    {EKind::OppositeCorner, 90}, // 5 TL BR
    {EKind::Border, 90},         // 6 TR BR
    {EKind::InverseCorner, 180}, // 7 TL TR BR
    {EKind::Corner, 0},          // 8 BL
    {EKind::Border, 270},        // 9 TL BL
    {EKind::OppositeCorner, 0},  // 10 TR BL
    {EKind::InverseCorner, 270}, // 11 TL TR BL
    {EKind::Border, 0},          // 12 BR BL
    {EKind::InverseCorner, 0},   // 13 TL BR BL
    {EKind::InverseCorner, 90},  // 14 TR BR BL
    {EKind::Full, -1},           // 15
}};

// Takes whole quarter turns; the mask with 3 wraps 360 back to 0. A turn of 90 sends the x axis to
// the y axis, so a corner drawn at the bottom left lands at the bottom right, which is mask 4 in
// LOOKS.
engine::Affine Turn(int a_degrees)
{
    // Exact quarter turns, so that neighbouring cells meet without a seam.
    switch ((a_degrees / 90) & 3)
    {
    case 1:
        return {{0, 1}, {-1, 0}, {}};
    case 2:
        return {{-1, 0}, {0, -1}, {}};
    case 3:
        return {{0, -1}, {1, 0}, {}};
    default:
        return {};
    }
}

} // namespace

void LnrTile::Describe(engine::Class<LnrTile>& a_class)
{
    a_class.Field("fulls", &LnrTile::fulls)
        .Field("borders", &LnrTile::borders)
        .Field("corners", &LnrTile::corners)
        .Field("inverseCorners", &LnrTile::inverseCorners)
        .Field("oppositeCorners", &LnrTile::oppositeCorners)
        .Field("dots", &LnrTile::dots)
        .Field("errorSprite", &LnrTile::errorSprite);
}

engine::Random& LnrTile::Randomness() const
{
    // Used only when neither `random` nor an engine is there; being static, it continues one
    // sequence across all tiles.
    static engine::Random fallback;
    if (random)
        return *random;
    return engine::Engine::Exists() ? engine::Engine::Get().GetRandom() : fallback;
}

bool LnrTile::HasLnrTile(const engine::Tilemap& a_tilemap, engine::Int2 a_cell)
{
    return a_tilemap.HasTile(a_cell);
}

bool LnrTile::IsFullTile(engine::Int2 a_cell, const engine::Tilemap& a_tilemap)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) && !HasLnrTile(a_tilemap, a_cell + engine::Int2{dx, dy}))
                return false;
    return true;
}

int LnrTile::QuarterMask(engine::Int2 a_cell, const engine::Tilemap& a_tilemap)
{
    const auto has = [&](int a_dx, int a_dy) { return HasLnrTile(a_tilemap, a_cell + engine::Int2{a_dx, a_dy}); };
    const bool topLeft = has(-1, 1);
    const bool top = has(0, 1);
    const bool topRight = has(1, 1);
    const bool right = has(1, 0);
    const bool bottomRight = has(1, -1);
    const bool bottom = has(0, -1);
    const bool bottomLeft = has(-1, -1);
    const bool left = has(-1, 0);
    int mask = 0;
    // A quarter needs both sides and the diagonal between them. With only top, top left and left
    // present the mask is 1, a corner turned by 270; without the top left tile it is 0, a dot.
    if (top && topLeft && left)
        mask |= TOP_LEFT;
    if (top && topRight && right)
        mask |= TOP_RIGHT;
    if (right && bottomRight && bottom)
        mask |= BOTTOM_RIGHT;
    if (bottom && bottomLeft && left)
        mask |= BOTTOM_LEFT;
    return mask;
}

void LnrTile::RefreshTile(engine::Int2 a_cell, engine::Tilemap& a_tilemap) const
{
    // Covers a_cell itself too; if its tile has just been removed, HasTile skips it and only the
    // neighbours are redrawn.
    for (int y = a_cell.y - 1; y <= a_cell.y + 1; ++y)
        for (int x = a_cell.x - 1; x <= a_cell.x + 1; ++x)
            if (a_tilemap.HasTile({x, y}))
                a_tilemap.RefreshTile({x, y});
}

void LnrTile::GetTileData(engine::Int2 a_cell, const engine::Tilemap& a_tilemap, engine::TileData& a_data) const
{
    const Look look = LOOKS[static_cast<size_t>(QuarterMask(a_cell, a_tilemap))];
    const std::vector<std::shared_ptr<engine::Sprite>>* sprites = &dots;
    switch (look.kind)
    {
    case EKind::Dot:
        sprites = &dots;
        break;
    case EKind::Corner:
        sprites = &corners;
        break;
    case EKind::Border:
        sprites = &borders;
        break;
    case EKind::InverseCorner:
        sprites = &inverseCorners;
        break;
    case EKind::OppositeCorner:
        sprites = &oppositeCorners;
        break;
    case EKind::Full:
        sprites = &fulls;
        break;
    }
    engine::Random& randomness = Randomness();
    int rotation = look.rotation;
    // The turn in LOOKS belongs to the missing kind, so the fallback to dots also switches to a
    // random turn.
    if (sprites->empty())
    {
        sprites = &dots;
        rotation = -1;
    }
    a_data.color = engine::colors::WHITE;
    if (sprites->empty())
    {
        a_data.sprite = errorSprite;
        // The error sprite stays upright, and no random number is drawn for it.
        rotation = 0;
    }
    else
        a_data.sprite = (*sprites)[static_cast<size_t>(randomness.Range(0, static_cast<int>(sprites->size())))];
    // Drawn after the sprite's index; swapping the two draws would change the picture that a given
    // random sequence produces.
    if (rotation < 0)
        rotation = randomness.Range(0, 4) * 90;
    a_data.transform = Turn(rotation);
}

} // namespace morvale
