#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// Indexes the entity templates of bundle "prefabs/entities" by name and maps a match's visual ids to them.
class AssetRepository : public engine::Component
{
public:
    /// Starts indexing the entity templates.
    void Enter();
};

} // namespace morvale
