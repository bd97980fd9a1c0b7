#pragma once

#include "core/colors/ColorPalette.h"

#include <cstdint>

// The enumerations of the battlefield's entities. EOwnership is the colours' own (core/colors/ColorPalette.h).
namespace morvale
{

/// The type list an entity is filed in; Default files it in none.
enum class EEntityType : int32_t
{
    Default = 0,
    Unit = 1,
    Ghost = 2,
    Building = 3,
    TargetArrow = 4,
};
inline constexpr int ENTITY_TYPE_COUNT = 5;

/// Which health bar an entity hangs over itself; each value names the template it spawns.
enum class EHealthBarType : int32_t
{
    None = -1,
    Building = 0,
    BigUnit = 1,
    SmallUnit = 2,
    Peon = 3,
};

/// Bits of an entity's one-byte flags.
enum class EEntityMask : uint8_t
{
    None = 0,
    AttackObjective = 1,
    DefenseObjective = 2,
    Interactive = 4,
};

/// Bits of an entity's 16-bit aura set; each bit may show one effect.
enum class EAuraVisualFlags : uint16_t
{
    None = 0,
    Haste = 1,
    StunConfuse = 2,
    StunSeduction = 4,
    Sleep = 8,
    Slow = 16,
    Shield = 32,
    BuffDamage = 64,
    DebuffDamage = 128,
    DamageOverTime = 256,
};
inline constexpr int AURA_FLAG_COUNT = 9;

/// Bits of a health change or a timed damage; one event carries several.
enum class EDamageType : uint32_t
{
    None = 0,
    Decay = 1,
    Heal = 2,
    Damage = 4,
    RangePistol = 8,
    Aoe = 16,
    ResetDecay = 32,
    ServerOnly = 64,
    RangeRifle = 128,
    RangeTech = 256,
    RangeWhip = 512,
    RangeLasso = 1024,
};

/// An animation that the server names by one byte.
enum class EEntityAnimationId : uint8_t
{
    Attack = 0,
    Walk = 1,
    Idle = 2,
    Generic01 = 3,
    Generic02 = 4,
    Generic03 = 5,
    TransitionInAttack = 6,
    TransitionOutAttack = 7,
};

/// A state of the baked-mesh animator. 0 to 7 are the animation ids; the others are reached only through the data.
enum class EMeshAnimatorState : int32_t
{
    None = -1,
    Attack = 0,
    Walk = 1,
    Idle = 2,
    Generic01 = 3,
    Generic02 = 4,
    Generic03 = 5,
    TransitionInAttack = 6,
    TransitionOutAttack = 7,
    Pop = 99,
    IdleAttack = 100,
    IdleSkill = 101,
};

/// The template each health-bar type spawns; empty for None.
const char* HealthBarTemplate(EHealthBarType a_type);

} // namespace morvale
