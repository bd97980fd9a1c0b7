#pragma once

#include "protocol/records/MessageInfo.h"

#include <vector>

// What the game server sends to make the battlefield move. Most messages carry, first, the one-byte server tick at
// which they take effect. Entity ids are the server's (0 for none), positions are map units, instants are
// milliseconds on the server's clock, and every array has a 32-bit count.
namespace morvale
{

struct stc_CreateEntities : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 97;
    static constexpr const char* NAME = "stc_CreateEntities";

    /// One entity, 61 bytes on the wire.
    struct EntityData
    {
        uint32_t id{};
        /// `EEntityMask` bits.
        uint8_t flags{};
        uint64_t spawnTime{};
        /// When it becomes active; 0 at once.
        uint64_t activationTime{};
        /// 0 for none.
        uint32_t parentId{};
        /// Not 0: released with its parent.
        uint8_t parentDependency{};
        uint16_t health{};
        uint16_t healthMax{};
        /// An `EOwnership`.
        uint8_t ownership{};
        uint8_t teamId{};
        glm::vec2 position{};
        float rotation{};
        /// Scale, the same on every axis.
        float size{};
        /// Index of `stc_MatchData::visualIds`.
        uint16_t visualId{};
        /// Index of `stc_MatchData::colliderDataList`.
        uint16_t colliderId{};
        /// An `EEntityAnimationId`.
        uint8_t currentAnimation{};
        float attackAnimSpeed{};
        float walkAnimSpeed{};

        void Fields(auto& a_wire)
        {
            a_wire(id, flags, spawnTime, activationTime, parentId, parentDependency, health, healthMax, ownership,
                   teamId, position, rotation, size, visualId, colliderId, currentAnimation, attackAnimSpeed,
                   walkAnimSpeed);
        }
    };

    uint8_t tickIndex{};
    std::vector<EntityData> entities;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(entities)); }
};

struct stc_DeleteEntities : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 51;
    static constexpr const char* NAME = "stc_DeleteEntities";

    uint8_t tickIndex{};
    std::vector<uint32_t> ids;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(ids)); }
};

struct stc_SwapVisual : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 17;
    static constexpr const char* NAME = "stc_SwapVisual";

    uint8_t tickIndex{};
    uint32_t entityId{};
    uint16_t newVisualId{};

    void Fields(auto& a_wire) { a_wire(tickIndex, entityId, newVisualId); }
};

struct stc_EntitiesAnimation : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 217;
    static constexpr const char* NAME = "stc_EntitiesAnimation";

    struct AnimationData
    {
        uint32_t id{};
        /// An `EEntityAnimationId` to trigger.
        uint8_t animId{};

        void Fields(auto& a_wire) { a_wire(id, animId); }
    };

    uint8_t tickIndex{};
    std::vector<AnimationData> animations;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(animations)); }
};

struct stc_EntitiesSpeedUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 6;
    static constexpr const char* NAME = "stc_EntitiesSpeedUpdate";

    struct SpeedData
    {
        uint32_t id{};
        float attackAnimSpeed{};
        float walkAnimSpeed{};

        void Fields(auto& a_wire) { a_wire(id, attackAnimSpeed, walkAnimSpeed); }
    };

    uint8_t tickIndex{};
    std::vector<SpeedData> entities;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(entities)); }
};

struct stc_EntitiesAuraVisualUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 208;
    static constexpr const char* NAME = "stc_EntitiesAuraVisualUpdate";

    struct AuraVisualData
    {
        uint32_t id{};
        /// The entity's whole `EAuraVisualFlags` set.
        uint16_t visualFlags{};

        void Fields(auto& a_wire) { a_wire(id, visualFlags); }
    };

    uint8_t tickIndex{};
    std::vector<AuraVisualData> visuals;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(visuals)); }
};

struct stc_EntitiesMovement : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 103;
    static constexpr const char* NAME = "stc_EntitiesMovement";

    /// A point of the entity's path at the message's tick.
    struct MovementData
    {
        uint32_t entityId{};
        glm::vec2 newPosition{};
        float newRotation{};

        void Fields(auto& a_wire) { a_wire(entityId, newPosition, newRotation); }
    };

    uint8_t tickIndex{};
    std::vector<MovementData> movements;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(movements)); }
};

struct stc_EntitiesMovementEnd : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 77;
    static constexpr const char* NAME = "stc_EntitiesMovementEnd";

    /// Where the entity's movement ends, at the message's tick.
    struct MovementData
    {
        uint32_t entityId{};
        glm::vec2 endPosition{};
        float endRotation{};

        void Fields(auto& a_wire) { a_wire(entityId, endPosition, endRotation); }
    };

    uint8_t tickIndex{};
    std::vector<MovementData> movements;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(movements)); }
};

struct stc_EntitiesUpdateOwnership : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 159;
    static constexpr const char* NAME = "stc_EntitiesUpdateOwnership";

    struct UpdateOwnershipData
    {
        uint32_t entityId{};
        /// The new `EOwnership`.
        uint8_t ownership{};

        void Fields(auto& a_wire) { a_wire(entityId, ownership); }
    };

    uint8_t tickIndex{};
    std::vector<UpdateOwnershipData> entities;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(entities)); }
};

struct stc_EntityFlagUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 63;
    static constexpr const char* NAME = "stc_EntityFlagUpdate";

    uint8_t tickIndex{};
    uint32_t entityId{};
    /// The new `EEntityMask` bits.
    uint8_t flags{};

    void Fields(auto& a_wire) { a_wire(tickIndex, entityId, flags); }
};

struct stc_EntityFocus : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 187;
    static constexpr const char* NAME = "stc_EntityFocus";

    uint8_t tickIndex{};
    uint32_t entityId{};
    /// An id that names no entity ends the focus.
    uint32_t focusId{};

    void Fields(auto& a_wire) { a_wire(tickIndex, entityId, focusId); }
};

struct stc_SetRallyPoint : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 49;
    static constexpr const char* NAME = "stc_SetRallyPoint";

    uint8_t tickIndex{};
    uint32_t entityId{};

    void Fields(auto& a_wire) { a_wire(tickIndex, entityId); }
};

struct stc_HealthUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 222;
    static constexpr const char* NAME = "stc_HealthUpdate";

    struct HealthData
    {
        uint32_t id{};
        uint16_t health{};
        /// `EDamageType` bits of what changed it.
        uint16_t type{};
        /// Direction the hit came from.
        float attackAngle{};

        void Fields(auto& a_wire) { a_wire(id, health, type, attackAngle); }
    };

    uint8_t tickIndex{};
    std::vector<HealthData> health;

    void Fields(auto& a_wire) { a_wire(tickIndex, Arr32(health)); }
};

struct stc_DeferredDamageUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 179;
    static constexpr const char* NAME = "stc_DeferredDamageUpdate";

    struct DeferredDamage
    {
        /// The target.
        uint32_t id{};
        uint32_t attackerId{};
        uint16_t damage{};
        /// Milliseconds after `refTime` at which the damage lands.
        uint16_t delay{};
        /// `EDamageType` bits, 32 bits wide here.
        uint32_t type{};
        uint8_t attackerDependent{};

        void Fields(auto& a_wire) { a_wire(id, attackerId, damage, delay, type, attackerDependent); }
    };

    std::vector<DeferredDamage> damages;
    uint64_t refTime{};

    void Fields(auto& a_wire) { a_wire(Arr32(damages), refTime); }
};

struct stc_LaunchProjectile : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 9;
    static constexpr const char* NAME = "stc_LaunchProjectile";

    uint8_t tickIndex{};
    uint16_t visualId{};
    /// Flight time in milliseconds.
    uint16_t duration{};
    glm::vec2 startPosition{};
    glm::vec2 endPosition{};

    void Fields(auto& a_wire) { a_wire(tickIndex, visualId, duration, startPosition, endPosition); }
};

struct stc_LaunchProjectileOnTarget : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 140;
    static constexpr const char* NAME = "stc_LaunchProjectileOnTarget";

    uint8_t tickIndex{};
    uint16_t visualId{};
    /// Flight time in milliseconds.
    uint16_t duration{};
    glm::vec2 startPosition{};
    uint32_t targetEntity{};
    /// Where it flies when no entity has the target's id.
    glm::vec2 fallbackPosition{};

    void Fields(auto& a_wire) { a_wire(tickIndex, visualId, duration, startPosition, targetEntity, fallbackPosition); }
};

struct stc_PlayFX : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 35;
    static constexpr const char* NAME = "stc_PlayFX";

    uint8_t tickIndex{};
    /// The effect's visual id.
    uint16_t id{};
    glm::vec2 position{};

    void Fields(auto& a_wire) { a_wire(tickIndex, id, position); }
};

struct stc_PlayFXFor : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 160;
    static constexpr const char* NAME = "stc_PlayFXFor";

    /// The effect's visual id.
    uint16_t id{};
    glm::vec2 position{};
    /// The server time at which the effect ends.
    uint64_t endingTime{};

    void Fields(auto& a_wire) { a_wire(id, position, endingTime); }
};

struct stc_PlayFeedback : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 36;
    static constexpr const char* NAME = "stc_PlayFeedback";

    uint8_t tickIndex{};
    uint8_t type{};

    void Fields(auto& a_wire) { a_wire(tickIndex, type); }
};

struct stc_PingMap : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 176;
    static constexpr const char* NAME = "stc_PingMap";

    /// The field is spelled so by the protocol.
    glm::vec2 posittion{};
    /// An `EPingEmojiType`.
    uint8_t type{};

    void Fields(auto& a_wire) { a_wire(posittion, type); }
};

} // namespace morvale
