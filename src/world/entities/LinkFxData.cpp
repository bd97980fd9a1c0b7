/*
 * Turns a damage kind or an aura flag into the name of an effect template held by the data asset.
 * Damage kinds draw one name from a list through the shared world random source, while aura flags
 * map straight to one fixed string. Both lookups expect a single bit and only read the asset,
 * whose members are registered by name in Describe.
 */
#include "world/entities/LinkFxData.h"

#include "engine/platform/Random.h"
#include "world/entities/WorldRandom.h"

namespace morvale
{

std::string LinkFxData::GetRandomStringInArray(const std::vector<std::string>& a_names)
{
    // Leaves before the draw, because an empty list has no valid index.
    if (a_names.empty())
        return {};
    // The index relies on Range leaving out its upper bound: three names allow only 0, 1 and 2.
    return a_names[static_cast<size_t>(WorldRandom().Range(0, static_cast<int>(a_names.size())))];
}

// The switch compares the whole value and tests no bits, so Damage with Aoe (4 + 16 = 20) matches
// no case. A caller holding a combined value has to ask once per bit.
std::string LinkFxData::GetDamageFx(EDamageType a_type) const
{
    switch (a_type)
    {
    case EDamageType::Heal:
        return GetRandomStringInArray(Heal);
    case EDamageType::Damage:
        return GetRandomStringInArray(Damage);
    case EDamageType::RangePistol:
        return GetRandomStringInArray(RangePistol);
    case EDamageType::RangeRifle:
        return GetRandomStringInArray(RangeRifle);
    case EDamageType::RangeTech:
        return GetRandomStringInArray(RangeTech);
    case EDamageType::RangeWhip:
        return GetRandomStringInArray(RangeWhip);
    case EDamageType::RangeLasso:
        return GetRandomStringInArray(RangeLasso);
    // Decay, Aoe, ResetDecay and ServerOnly have no list and end here, as None does.
    default:
        return {};
    }
}

// Haste with Slow (1 + 16 = 17) equals no single flag and gives an empty name.
std::string LinkFxData::GetAuraFX(EAuraVisualFlags a_flag) const
{
    switch (a_flag)
    {
    case EAuraVisualFlags::Haste:
        return Haste;
    case EAuraVisualFlags::StunConfuse:
        return StunConfuse;
    case EAuraVisualFlags::StunSeduction:
        return StunSeduction;
    case EAuraVisualFlags::Sleep:
        return Sleep;
    case EAuraVisualFlags::Slow:
        return Slow;
    case EAuraVisualFlags::Shield:
        return Shield;
    case EAuraVisualFlags::BuffDamage:
        return BuffDamage;
    case EAuraVisualFlags::DebuffDamage:
        return DebuffDamage;
    case EAuraVisualFlags::DamageOverTime:
        return DamageOverTime;
    default:
        return {};
    }
}

void LinkFxData::Describe(engine::Class<LinkFxData>& a_class)
{
    a_class.Field("Heal", &LinkFxData::Heal)
        .Field("Damage", &LinkFxData::Damage)
        .Field("RangePistol", &LinkFxData::RangePistol)
        .Field("RangeRifle", &LinkFxData::RangeRifle)
        .Field("RangeTech", &LinkFxData::RangeTech)
        .Field("RangeWhip", &LinkFxData::RangeWhip)
        .Field("RangeLasso", &LinkFxData::RangeLasso)
        .Field("Haste", &LinkFxData::Haste)
        .Field("StunConfuse", &LinkFxData::StunConfuse)
        .Field("StunSeduction", &LinkFxData::StunSeduction)
        .Field("Sleep", &LinkFxData::Sleep)
        .Field("Slow", &LinkFxData::Slow)
        .Field("Shield", &LinkFxData::Shield)
        .Field("BuffDamage", &LinkFxData::BuffDamage)
        .Field("DebuffDamage", &LinkFxData::DebuffDamage)
        .Field("DamageOverTime", &LinkFxData::DamageOverTime);
}

} // namespace morvale
