#pragma once

#include "engine/scene/Class.h"
#include "world/entities/EntityTypes.h"

#include <string>
#include <vector>

namespace morvale
{

/// The data asset that names the effect templates of each damage kind (several, one picked at random) and of each
/// aura flag (one each).
class LinkFxData : public engine::Reflected
{
public:
    std::vector<std::string> Heal;
    std::vector<std::string> Damage;
    std::vector<std::string> RangePistol;
    std::vector<std::string> RangeRifle;
    std::vector<std::string> RangeTech;
    std::vector<std::string> RangeWhip;
    std::vector<std::string> RangeLasso;

    std::string Haste;
    std::string StunConfuse;
    std::string StunSeduction;
    std::string Sleep;
    std::string Slow;
    std::string Shield;
    std::string BuffDamage;
    std::string DebuffDamage;
    std::string DamageOverTime;

    /// A template of that single damage kind, picked at random; empty for a kind without list or a combination.
    std::string GetDamageFx(EDamageType a_type) const;
    /// The template of that single aura flag; empty when it has none.
    std::string GetAuraFX(EAuraVisualFlags a_flag) const;
    /// One element picked uniformly at random; empty for an empty list.
    static std::string GetRandomStringInArray(const std::vector<std::string>& a_names);

    static void Describe(engine::Class<LinkFxData>& a_class);
};

} // namespace morvale
