#pragma once

#include <cstdint>

// Values that the entity messages carry as plain bytes or bit sets. The world uses the same types for its entities.
namespace morvale
{

/// How an entity stands to the local player. Sent as a byte; None is never sent.
enum class EOwnership : int8_t
{
    None = -1,
    Ally = 0,
    Enemy = 1,
    Player = 2,
    Neutral = 3,
};

/// Bits of an entity's one-byte `flags`.
enum class EEntityMask : uint8_t
{
    None = 0,
    AttackObjective = 1,
    DefenseObjective = 2,
    Interactive = 4,
};

/// Bits of an entity's 16-bit aura set.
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

/// Bits of a health change or a deferred damage; one event carries several.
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

/// What may be spawned in an action area (`stc_MatchData::ActionAreaData::flags`).
enum class ESpawnFlag : uint8_t
{
    None = 0,
    Spell = 1,
    Unit = 2,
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

} // namespace morvale
