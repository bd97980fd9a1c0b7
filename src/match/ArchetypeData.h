#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Class.h"

#include <memory>

namespace morvale
{

/// The art of one card family, set in its data asset: the card's wood and paper backgrounds, the cost badge's
/// background and the family icon.
class ArchetypeData : public engine::Reflected
{
public:
    std::shared_ptr<engine::Sprite> wood;
    std::shared_ptr<engine::Sprite> paper;
    std::shared_ptr<engine::Sprite> income;
    std::shared_ptr<engine::Sprite> icon;

    static void Describe(engine::Class<ArchetypeData>& a_class)
    {
        a_class.Field("wood", &ArchetypeData::wood)
            .Field("paper", &ArchetypeData::paper)
            .Field("income", &ArchetypeData::income)
            .Field("icon", &ArchetypeData::icon);
    }
};

} // namespace morvale
