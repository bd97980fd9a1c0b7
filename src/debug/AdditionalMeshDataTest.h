#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{
class MeshRenderer;
}

namespace morvale
{

/// Gives its renderer a random opaque colour at creation, so that copies of one template can be told apart.
class AdditionalMeshDataTest : public engine::Component
{
public:
    static constexpr const char* COLOR_PROPERTY = "_Color";

    /// Material properties that a renderer takes over its material's, by name.
    struct Overrides
    {
        std::map<std::string, engine::Color> colors;
        void ApplyTo(engine::MeshRenderer& a_renderer) const;
    };

    engine::Ref<engine::MeshRenderer> mRenderer;

    void Awake() override;

    /// The override set shared by every instance; null before the first one was created.
    static const Overrides* SharedOverrides() { return s_block.get(); }

    static void Describe(engine::Class<AdditionalMeshDataTest>& a_class);

private:
    static inline std::shared_ptr<Overrides> s_block;
};

} // namespace morvale
