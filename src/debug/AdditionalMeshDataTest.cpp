#include "debug/AdditionalMeshDataTest.h"

#include "engine/graphics/Mesh.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "world/entities/WorldRandom.h"

namespace morvale
{

void AdditionalMeshDataTest::Describe(engine::Class<AdditionalMeshDataTest>& a_class)
{
    a_class.Field("mRenderer", &AdditionalMeshDataTest::mRenderer);
}

void AdditionalMeshDataTest::Overrides::ApplyTo(engine::MeshRenderer& a_renderer) const
{
    // The renderer's tint is its one colour property; it keeps what it was given when the set changes later.
    if (const auto found = colors.find(COLOR_PROPERTY); found != colors.end())
        a_renderer.color = found->second;
}

void AdditionalMeshDataTest::Awake()
{
    if (!s_block)
        s_block = std::make_shared<Overrides>();
    engine::Random& random = WorldRandom();
    const float red = random.Range(0.0f, 1.0f);
    const float green = random.Range(0.0f, 1.0f);
    const float blue = random.Range(0.0f, 1.0f);
    s_block->colors[COLOR_PROPERTY] = engine::Color{red, green, blue, 1};
    if (engine::MeshRenderer* renderer = mRenderer.Get())
        s_block->ApplyTo(*renderer);
}

} // namespace morvale
