/*
 * Carries an entity through repeated uses of one instance. Init wipes the last use and attaches it
 * to a parent or to the manager's node, InitTransform places it, Activate shows it, Manage moves
 * and animates it, and OnRelease detaches it and drops its listeners. Movement is played back from
 * queued timed samples, with one pair of samples interpolated at a time. Health bars, target
 * arrows and aura effects are entities too, spawned through the EntityManager. Where no manager is
 * current, the steps that need one are skipped. Init has to come before InitTransform, because it
 * resets the position, angle and scale.
 */
#include "world/entities/Entity.h"

#include "core/Core.h"
#include "core/colors/ColorManager.h"
#include "core/log/Logger.h"
#include "core/util/FlagExtension.h"
#include "debug/ServerColliders.h"
#include "engine/base/Prefetch.h"
#include "engine/content/Resources.h"
#include "engine/graphics/TextMesh.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "world/entities/EffectEvents.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityLinks.h"
#include "world/entities/EntityManager.h"
#include "world/entities/LinkFxData.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

namespace
{
constexpr float DEGREES_PER_RADIAN = 57.29578f;
/// The largest turn of one frame before scaling, and the rate that scales it by the frame time.
constexpr float TURN_STEP_LIMIT = 20;
constexpr float TURN_RATE = 20;
constexpr const char* TARGET_ARROW_TEMPLATE = "HUD_TargetArrow_01";
constexpr const char* DEBUG_ID_RESOURCE = "Debug/DebugId";
constexpr const char* DEBUG_ID_LAYER = "HUD";
constexpr int DEBUG_ID_ORDER = 1000;

// Parentless entities hang from this node; without a manager it is null.
engine::Transform* ManagerNode()
{
    EntityManager* manager = EntityManager::Current();
    return manager ? &manager->GetTransform() : nullptr;
}

/// The transform that carries an entity's heading.
engine::Transform& RootOf(const Entity& a_entity)
{
    // An entity without a separate root turns as a whole.
    engine::Transform* root = a_entity.unitRoot.Get();
    return root ? *root : a_entity.GetTransform();
}

/// Whether a_follower given a_leader's own angle lies at a_leader's world angle: both hang from one parent that only
/// turns and scales evenly, and a_leader neither mirrors nor tilts. Most shadows stand so beside their unit's root,
/// and then need no arc tangent of the root's world angle.
bool TurnsAlike(const engine::Transform& a_follower, const engine::Transform& a_leader)
{
    const engine::Transform* parent = a_leader.Parent();
    if (!parent || a_follower.Parent() != parent)
        return false;
    // Both the tilt and the mirror test concern the leader's own placement; the parent's is
    // checked from its matrix below.
    const engine::Vec3 euler = a_leader.LocalEuler();
    if (euler.x != 0 || euler.y != 0 || !(a_leader.LocalScale().x > 0))
        return false;
    constexpr float TOLERANCE = 1e-6f;
    const engine::Affine& world = parent->WorldMatrix();
    // Squared lengths, so no square root is needed. A parent scaled by (2, 2) gives 4 and 4 and
    // passes; one scaled by (2, 1) gives 4 and 1 and fails.
    const float lengthX = glm::dot(world.xAxis, world.xAxis);
    const float lengthY = glm::dot(world.yAxis, world.yAxis);
    const float determinant = world.xAxis.x * world.yAxis.y - world.xAxis.y * world.yAxis.x;
    // A positive determinant rules out mirroring, a dot product near zero rules out skew, and
    // equal lengths rule out uneven scale. The tolerance grows with the squared length, so the
    // parent's size does not change the verdict.
    return determinant > 0 && std::abs(glm::dot(world.xAxis, world.yAxis)) <= TOLERANCE * lengthX &&
           std::abs(lengthX - lengthY) <= TOLERANCE * lengthX;
}

// Takes the short way round: turning from 10 to 350 degrees is a difference of 340, which becomes
// -20. It corrects a single turn, so the result lies within 180 either way only for inputs within
// 540.
float WrapDegrees(float a_degrees)
{
    if (a_degrees > 180)
        return a_degrees - 360;
    if (a_degrees < -180)
        return a_degrees + 360;
    return a_degrees;
}
} // namespace

const char* HealthBarTemplate(EHealthBarType a_type)
{
    switch (a_type)
    {
    case EHealthBarType::Building:
        return "HUD_Health_Building_01";
    case EHealthBarType::BigUnit:
        return "HUD_Health_Unit_Big_01";
    case EHealthBarType::SmallUnit:
        return "HUD_Health_Unit_Small_01";
    case EHealthBarType::Peon:
        return "HUD_Health_Unit_Drunktard_01";
    case EHealthBarType::None:
        break;
    }
    // Reached for None; CreateHealthBar rules that type out before it asks for a name.
    return "";
}

void Entity::MovementQueue::Push(const MovementData& a_data)
{
    // True for a queue that was never used as well, since both sizes are 0; the first growth gives
    // 8 places, the next 16.
    if (m_count == m_ring.size())
    {
        // Grow by unrolling the ring into a larger one; a used queue keeps its size for later uses.
        std::vector<MovementData> grown(std::max<size_t>(8, m_ring.size() * 2));
        // Copies oldest first, so the order survives and the head can return to 0. With an empty
        // ring the loop does not run, so there is no modulo by zero.
        for (size_t i = 0; i < m_count; ++i)
            grown[i] = m_ring[(m_head + i) % m_ring.size()];
        m_ring = std::move(grown);
        m_head = 0;
    }
    // The write place wraps: with 8 places, head 6 and 4 entries in places 6, 7, 0 and 1, the new
    // one goes to 2.
    m_ring[(m_head + m_count) % m_ring.size()] = a_data;
    ++m_count;
}

// The queue must not be empty; UpdateMovement checks that before it calls.
Entity::MovementData Entity::MovementQueue::Pop()
{
    const MovementData data = m_ring[m_head];
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    return data;
}

uint64_t Entity::ServerTime()
{
    EntityManager* manager = EntityManager::Current();
    return manager ? manager->ServerTime() : 0;
}

uint64_t Entity::ServerTimeWithPing()
{
    EntityManager* manager = EntityManager::Current();
    return manager ? manager->FrameServerTimeWithPing() : 0;
}

// Drops what the last use left in flags, auras and queued movement. It only forgets the aura
// effects and does not release them.
void Entity::ClearUseState()
{
    flags = 0;
    m_auraFlags = 0;
    m_auraEntities.Clear();
    m_movementDataQueue.Clear();
}

void Entity::Rest()
{
    if (EntityManager* manager = EntityManager::Current())
        manager->Rest(*this);
}

void Entity::Wake()
{
    if (EntityManager* manager = EntityManager::Current())
        manager->Wake(*this);
}

void Entity::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                  EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    // The identity is set before SetFlags and HealthBarExist below, because the arrow and the bar
    // are spawned with this TeamId and Ownership.
    Id = a_id;
    HashId = a_hashId;
    TeamId = a_teamId;
    Ownership = a_ownership;
    ReleaseWithParent = a_releaseWithParent;
    // A name that is already set stays, so the object's name is used only as a default.
    if (entityName.empty())
        entityName = GetObject().name;
    // Has to come before SetFlags: with the old bits gone, an interactive entity counts as newly
    // interactive and is added to the terrain again.
    ClearUseState();
    SetFlags(a_flags);
    engine::Transform& transform = GetTransform();
    transform.SetLocalEuler({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    if (a_parent)
        SetParentEntity(a_parent);
    else
        transform.SetParent(ManagerNode());
    transform.SetLocalPosition(engine::Vec3{0, 0, 0});
    Used = true;
    if (healthBartype != EHealthBarType::None)
        HealthBarExist();
    if (EntityLinks::drawIds)
        SetDebugId(std::to_string(Id));
}

void Entity::Activate()
{
    GetObject().SetActive(true);
    Spawned = true;
    // The extra entity is spawned with this one as its parent.
    if (!onSpawnEntity.empty())
        if (EntityManager* manager = EntityManager::Current())
            manager->SpawnLocal(onSpawnEntity, this, false);
}

void Entity::Manage()
{
    if (movable)
        UpdateMovement();
    if (EntityAnimator* animator = entityAnimator.Get())
        animator->Manage();
}

// First of three prefetch stages: the handles, then the objects they lead to, then the placements
// those objects point to. Each stage reads addresses that the one before brought in, so the order
// matters for speed; none of them changes state.
void Entity::PrefetchHandles() const
{
    parent.Prefetch();
    unitRoot.Prefetch();
    shadowTrsf.Prefetch();
    entityAnimator.Prefetch();
}

void Entity::PrefetchParts() const
{
    engine::Prefetch(&GetTransform(), sizeof(engine::Transform));
    if (movable)
        m_movementDataQueue.PrefetchFront();
    if (const engine::Transform* root = unitRoot.Get())
        engine::Prefetch(root, sizeof(engine::Transform));
    if (const engine::Transform* shadow = shadowTrsf.Get())
        engine::Prefetch(shadow, sizeof(engine::Transform));
    if (const EntityAnimator* animator = entityAnimator.Get())
        engine::Prefetch(animator, sizeof(EntityAnimator));
}

void Entity::PrefetchAnimation() const
{
    // The placements, whose addresses are in the transforms that PrefetchParts asked for.
    engine::Prefetch(&GetTransform().GetPlacement(), sizeof(engine::Placement));
    if (const engine::Transform* root = unitRoot.Get())
        engine::Prefetch(&root->GetPlacement(), sizeof(engine::Placement));
    if (const engine::Transform* shadow = shadowTrsf.Get())
        engine::Prefetch(&shadow->GetPlacement(), sizeof(engine::Placement));
    if (const EntityAnimator* animator = entityAnimator.Get())
        animator->PrefetchPlayer();
}

void Entity::Release(bool a_sendEvent)
{
    if (EntityManager* manager = EntityManager::Current())
        manager->ReleaseEntity(this, a_sendEvent);
}

// Ends a use: cuts the links to parent, children, listeners and focus target, so that the next
// Init finds nothing left of them. Listeners run only after the entity is detached and marked
// unused.
void Entity::OnRelease(bool a_sendEvent)
{
    if (Entity* former = parent.Get())
        former->RemoveChild(this);
    parent.Reset();

    // A copy: children released here take themselves out of the list.
    const std::vector<engine::Ref<Entity>> children = m_childs;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        Entity* child = it->Get();
        if (!child)
            continue;
        // Children bound to this entity end with it; the others live on under the manager's node.
        // They are moved before SetActive(false) below, while they can still leave this object's
        // hierarchy.
        if (child->ReleaseWithParent)
            child->Release(true);
        else
        {
            child->GetTransform().SetParent(ManagerNode());
            child->parent.Reset();
            RemoveChild(child);
        }
    }
    m_childs.clear();

    GetObject().SetActive(false);
    GetTransform().SetParent(ManagerNode());
    healthBarRef.Reset();
    Used = false;

    // With a_sendEvent false the listeners are dropped unheard. Both lists are cleared either way,
    // so a later use does not call handlers of this one.
    if (a_sendEvent)
    {
        OnReleaseAction.Raise();
        OnReleaseAction_Entity.Raise(this);
    }
    OnReleaseAction.Clear();
    OnReleaseAction_Entity.Clear();

    // The target holds a handler that names this entity. It has to go now, or the target's release
    // would call UnfocusTarget on an instance that may already serve another use.
    if (focusedTargetId != 0)
    {
        if (EntityManager* manager = EntityManager::Current())
            if (Entity* target = manager->GetEntityWithId(focusedTargetId))
                target->OnReleaseAction.Remove(this, &Entity::UnfocusTarget);
        focusedTargetId = 0;
    }

    if (EntityAnimator* animator = entityAnimator.Get())
        animator->ResetAnimator();
    if (AddSound* sound = addSoundScript.Get())
    {
        sound->ResetSoundTrace();
        sound->ResetLoopedSound();
    }
    Spawned = false;
}

void Entity::SetParentEntity(Entity* a_parent)
{
    // Leaving the former parent first keeps the child in one list at a time. The local position is
    // set to zero afterwards, so a caller that wants an offset sets it after this call.
    if (Entity* former = parent.Get())
        former->RemoveChild(this);
    parent = a_parent;
    if (a_parent)
        a_parent->AddChild(this);
    else
        GetTransform().SetParent(ManagerNode());
    GetTransform().SetLocalPosition(engine::Vec3{0, 0, 0});
}

void Entity::AddChild(Entity* a_child)
{
    // Records the child and moves its transform, but does not set the child's parent reference;
    // SetParentEntity does that before it calls here.
    m_childs.emplace_back(a_child);
    a_child->GetTransform().SetParent(&GetTransform());
}

void Entity::RemoveChild(Entity* a_child)
{
    // A child that is not in the list is ignored, which lets OnRelease call this after the child
    // has already removed itself.
    const auto found = std::find(m_childs.begin(), m_childs.end(), engine::Ref<Entity>(a_child));
    if (found != m_childs.end())
        m_childs.erase(found);
}

// Lets this instance take over from a_old in the middle of its life, as when a template is
// swapped. It copies the placement, health and movement, and moves the children, auras and
// listeners, so that releasing a_old afterwards disturbs none of them.
void Entity::RetrieveDataFrom(Entity& a_old)
{
    engine::Transform& transform = GetTransform();
    const engine::Transform& old = a_old.GetTransform();
    // These are local values, so they give the same place only if both entities hang from the same
    // parent.
    transform.SetLocalPosition(old.LocalPosition());
    transform.SetLocalEuler(old.LocalEuler());
    transform.SetLocalScale(old.LocalScale());

    // One bar over a swapped entity: the old one goes on showing the health and keeps its pending damage, so the bar
    // this instance made at its Init is let go. When the old entity had none, this instance keeps its own.
    Entity* ownBar = healthBarRef.Get();
    Entity* takenBar = a_old.healthBarRef.Get();
    if (takenBar && ownBar && ownBar != takenBar)
        ownBar->Release(true);
    healthBarRef = takenBar ? takenBar : ownBar;
    currentHealth = a_old.currentHealth;
    maxHealth = a_old.maxHealth;
    focusedTargetId = a_old.focusedTargetId;
    // The focus link names its holder: the new entity holds its own, the old one drops its at its release.
    if (focusedTargetId != 0)
        if (EntityManager* manager = EntityManager::Current())
            if (Entity* target = manager->GetEntityWithId(focusedTargetId))
                target->OnReleaseAction.Add(this, &Entity::UnfocusTarget);
    SetFlags(a_old.flags);
    timeActivated = a_old.timeActivated;

    if (entityAnimator && a_old.entityAnimator)
        entityAnimator->TriggerAnimation(a_old.entityAnimator->curTriggerId);

    // A copy, because SetParentEntity takes each child out of a_old's list while the loop runs.
    const std::vector<engine::Ref<Entity>> children = a_old.m_childs;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Entity* child = it->Get())
            child->SetParentEntity(this);
    // The taken bar came over as a child, at this entity's origin: it belongs on this template's hook.
    if (takenBar)
        if (engine::Transform* hook = HealthBarTrsf.Get())
        {
            engine::Transform& barNode = takenBar->GetTransform();
            barNode.SetParent(hook);
            barNode.SetLocalPosition(engine::Vec3{0, 0, 0});
            barNode.SetLocalEuler({0, 0, 0});
            barNode.SetLocalScale({1, 1, 1});
        }
    // An own bar was made at Init and knows nothing of the damage so far; at full health it needs
    // no update.
    if (!takenBar && currentHealth != maxHealth)
        if (HealthBarLink* bar = HealthBar())
            bar->SetHealth(currentHealth);

    // Swapped rather than copied: a_old receives this instance's ring, and the pending samples
    // change hands without an allocation.
    std::swap(m_movementDataQueue, a_old.m_movementDataQueue);
    // The running pair and both angles come along, so the next UpdateMovement continues in
    // mid-step instead of jumping.
    m_curMovementData = a_old.m_curMovementData;
    m_nextMovementData = a_old.m_nextMovementData;
    m_curOrientation = a_old.m_curOrientation;
    m_desiredOrientation = a_old.m_desiredOrientation;

    // The aura effects report their release to the entity that now shows them.
    m_auraFlags = a_old.m_auraFlags;
    m_auraEntities = a_old.m_auraEntities;
    a_old.m_auraEntities.Clear();
    a_old.m_auraFlags = 0;
    for (const engine::Ref<Entity>& effect : m_auraEntities.values())
        if (Entity* aura = effect.Get())
        {
            aura->OnReleaseAction_Entity.Remove(&a_old, &Entity::OnAuraRelease);
            aura->OnReleaseAction_Entity.Add(this, &Entity::OnAuraRelease);
        }

    // Those who wait for the old entity's release now wait for this one's. Clearing the old lists
    // keeps a_old's own release from reaching them.
    OnReleaseAction = std::move(a_old.OnReleaseAction);
    OnReleaseAction_Entity = std::move(a_old.OnReleaseAction_Entity);
    a_old.OnReleaseAction.Clear();
    a_old.OnReleaseAction_Entity.Clear();
}

void Entity::AddMovementData(uint64_t a_time, engine::Vec3 a_position, float a_rotation)
{
    m_movementDataQueue.Push({a_time, a_position, a_rotation});
}

void Entity::InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale)
{
    const uint64_t now = ServerTime();
    // Both samples are equal, so the time span is 0 and UpdateMovement holds this position until a
    // queued sample arrives.
    m_curMovementData = {now, a_position, a_rotation};
    m_nextMovementData = m_curMovementData;
    m_curOrientation = a_rotation;
    m_desiredOrientation = a_rotation;
    engine::Transform& transform = GetTransform();
    if (engine::Transform* root = unitRoot.Get())
    {
        transform.SetLocalPosition(a_position);
        transform.SetLocalEuler({0, 0, 0});
        root->SetLocalEuler({0, 0, a_rotation});
    }
    else
    {
        // Without a root of its own the entity becomes its own root. At a later call the branch
        // above then works on one and the same transform, so its zero angle must be set before the
        // rotation.
        unitRoot = &transform;
        transform.SetLocalPosition(a_position);
        transform.SetLocalEuler({0, 0, a_rotation});
    }
    transform.SetLocalScale(a_scale);
    if (engine::Transform* shadow = shadowTrsf.Get())
        shadow->SetWorldAngle(RootOf(*this).WorldAngle());
}

void Entity::UpdateMovement()
{
    const uint64_t now = ServerTimeWithPing();
    // Moves on by at most one sample a frame, and only once the current target time has passed.
    // When the queue runs dry the pair stays, and the fraction clamped to 1 holds the last
    // position.
    if (m_nextMovementData.time < now && !m_movementDataQueue.Empty())
    {
        m_curMovementData = m_nextMovementData;
        m_nextMovementData = m_movementDataQueue.Pop();
        m_desiredOrientation = m_nextMovementData.rotation;
    }

    engine::Transform& transform = GetTransform();
    Entity* parentEntity = parent.Get();
    // A focused target overrides the sample's rotation in each frame while it can be found;
    // otherwise the last desired angle stays.
    if (focusedTargetId != 0)
        if (EntityManager* manager = EntityManager::Current())
            if (Entity* target = manager->GetEntityWithId(focusedTargetId))
            {
                const engine::Vec3 own = transform.WorldPosition();
                const engine::Vec3 aim = target->GetTransform().WorldPosition();
                m_desiredOrientation = std::atan2(aim.y - own.y, aim.x - own.x) * DEGREES_PER_RADIAN;
                // m_curOrientation is kept relative to the parent's heading, which is added back
                // further down, so the world angle of the aim has to be made relative as well.
                if (parentEntity)
                    m_desiredOrientation -= RootOf(*parentEntity).WorldAngle();
            }

    // Subtract before converting: the server clock is too large for a float to resolve milliseconds.
    const auto elapsed = static_cast<float>(static_cast<int64_t>(now - m_curMovementData.time));
    // The signed cast turns an unsigned difference that wrapped back into a negative one: now 990
    // with a sample at 1000 gives -10, which clamps to 0. With samples at 1000 and 1100, a time of
    // 1025 gives 0.25.
    const auto span = static_cast<float>(static_cast<int64_t>(m_nextMovementData.time - m_curMovementData.time));
    const float fraction = span == 0 ? 0 : std::clamp(elapsed / span, 0.0f, 1.0f);
    transform.SetLocalPosition(m_curMovementData.position +
                               (m_nextMovementData.position - m_curMovementData.position) * fraction);

    const float difference = WrapDegrees(m_desiredOrientation - m_curOrientation);
    // Eases towards the goal, 400 degrees per second at most. In a frame of 0.016 seconds, a
    // difference of 90 is cut to 20 and turns 6.4 degrees, while one of 5 turns 1.6 and so slows
    // down near the goal.
    m_curOrientation +=
        std::clamp(difference, -TURN_STEP_LIMIT, TURN_STEP_LIMIT) * engine::Clock::Get().DeltaTime() * TURN_RATE;

    engine::Transform& root = RootOf(*this);
    float heading = m_curOrientation;
    if (parentEntity)
        heading += RootOf(*parentEntity).WorldAngle();
    // Set as a world angle, so the heading holds even when the root hangs from a turned transform.
    root.SetWorldAngle(heading);
    if (engine::Transform* shadow = shadowTrsf.Get())
    {
        // The cheap path copies the local angle when that gives the same world angle; both
        // branches leave the shadow at the root's heading.
        if (TurnsAlike(*shadow, root))
            shadow->SetLocalAngle(root.LocalEuler().z);
        else
            shadow->SetWorldAngle(root.WorldAngle());
    }
}

void Entity::SetFlags(uint8_t a_flags)
{
    const auto interactive = static_cast<uint8_t>(EEntityMask::Interactive);
    // Read before flags is overwritten, because the terrain is told of interactivity only when it
    // changes.
    const bool wasInteractive = FlagExtension::HasFlags(flags, interactive);
    flags = a_flags;
    TerrainLink* terrain = EntityLinks::terrain.Get();
    if (FlagExtension::HasFlags(a_flags, interactive))
    {
        if (EntityManager* manager = EntityManager::Current())
        {
            Entity* arrow =
                manager->SpawnEntity(TARGET_ARROW_TEMPLATE, nullptr, 0, 0, 0, 0, TeamId, Ownership, false, 0);
            // Null both when nothing was spawned and when the spawned entity is no arrow.
            if (auto* link = dynamic_cast<TargetArrowLink*>(arrow))
            {
                link->SetTarget(this);
                link->SetState(false);
            }
        }
        if (!wasInteractive && terrain)
            terrain->AddInteractiveEntity(*this);
    }
    else if (wasInteractive && terrain)
        terrain->RemoveInteractiveEntity(*this);
    if (terrain && FlagExtension::HasFlags(a_flags, static_cast<uint8_t>(EEntityMask::AttackObjective)))
        terrain->AddAttackableEntity(*this);
    if (terrain && FlagExtension::HasFlags(a_flags, static_cast<uint8_t>(EEntityMask::DefenseObjective)))
        terrain->AddDefensibleEntity(*this);
}

bool Entity::HasFlags(uint8_t a_bits) const
{
    return FlagExtension::HasFlags(flags, a_bits);
}

Entity* Entity::AuraEntity(EAuraVisualFlags a_flag) const
{
    return m_auraEntities.GetValueByKey(static_cast<uint16_t>(a_flag)).Get();
}

// Brings the shown effects in line with the bit set, keyed by the bit's own value. Going from 5 to
// 4 releases the effect of bit 1 and leaves that of bit 4 running.
void Entity::SetAura(uint16_t a_auraFlags)
{
    m_auraFlags = a_auraFlags;
    EntityManager* manager = EntityManager::Current();
    for (int bit = 0; bit < AURA_FLAG_COUNT; ++bit)
    {
        const auto flag = static_cast<uint16_t>(1u << bit);
        if (FlagExtension::HasFlags(a_auraFlags, flag))
        {
            // An effect that already shows is kept and does not restart. A flag without a name or
            // a spawned effect is not recorded, so the next call tries it again.
            if (m_auraEntities.ContainsKey(flag) || !manager || !manager->linkFxData)
                continue;
            const std::string name = manager->linkFxData->GetAuraFX(static_cast<EAuraVisualFlags>(flag));
            if (name.empty())
                continue;
            if (Entity* effect = manager->SpawnLocal(name, this, true))
            {
                effect->OnReleaseAction_Entity.Add(this, &Entity::OnAuraRelease);
                m_auraEntities.Add(flag, effect);
            }
        }
        else if (m_auraEntities.ContainsKey(flag))
        {
            Entity* effect = m_auraEntities.GetValueByKey(flag).Get();
            // The entry and the handler go before the release, so OnAuraRelease is not called for
            // an effect that is being removed here.
            m_auraEntities.RemoveByKey(flag);
            if (effect)
            {
                effect->OnReleaseAction_Entity.Remove(this, &Entity::OnAuraRelease);
                effect->Release(true);
            }
        }
    }
}

void Entity::OnAuraRelease(Entity* a_effect)
{
    // Unhooked before the release, so that release does not call back into this method.
    a_effect->OnReleaseAction_Entity.Remove(this, &Entity::OnAuraRelease);
    a_effect->Release(true);
    m_auraEntities.RemoveByValue(a_effect);
}

// Null when there is no bar, or when the referenced entity does not implement HealthBarLink.
HealthBarLink* Entity::HealthBar() const
{
    return dynamic_cast<HealthBarLink*>(healthBarRef.Get());
}

// Creates the bar on demand and then looks again, since creation can fail; callers use HealthBar()
// unchecked only after this returned true.
bool Entity::HealthBarExist()
{
    if (!HealthBar())
        CreateHealthBar();
    if (!HealthBar())
    {
        Logger::LogWarning("No HealthBar Found (" + GetObject().name + ")", "General", "ff7500ff");
        return false;
    }
    return true;
}

void Entity::CreateHealthBar()
{
    if (healthBartype != EHealthBarType::None)
        if (EntityManager* manager = EntityManager::Current())
            healthBarRef =
                manager->SpawnEntity(HealthBarTemplate(healthBartype), this, 0, 0, 0, 0, TeamId, Ownership, true, 0);
    HealthBarLink* bar = HealthBar();
    if (!bar)
        return;
    // Only the transform moves to the hook; the bar stays this entity's child in the entity tree
    // and so still leaves with it.
    if (engine::Transform* hook = HealthBarTrsf.Get())
    {
        engine::Transform& barNode = healthBarRef->GetTransform();
        barNode.SetParent(hook);
        barNode.SetLocalPosition(engine::Vec3{0, 0, 0});
        barNode.SetLocalEuler({0, 0, 0});
        barNode.SetLocalScale({1, 1, 1});
    }
    if (ColorManager* colors = Core::Instance().colorManager.Get())
        bar->SetColor(colors->GetColor(TeamId, Ownership));
}

void Entity::InitHealth(int32_t a_health, int32_t a_healthMax)
{
    currentHealth = a_health;
    maxHealth = a_healthMax;
    // At full health the bar is left alone: 100 of 100 sets nothing, 60 of 100 shows 60.
    if (a_health != a_healthMax && HealthBarExist())
        HealthBar()->SetHealth(a_health);
}

void Entity::UpdateHealthPoints(int32_t a_currentHealthPoints, uint32_t /*a_type*/)
{
    if (HealthBarExist())
        HealthBar()->SetHealth(a_currentHealthPoints);
    if (a_currentHealthPoints <= 0 && !onDeathEntity.empty())
        if (EntityManager* manager = EntityManager::Current())
            if (Entity* death = manager->SpawnLocal(onDeathEntity, nullptr, false))
                death->InitTransform(GetTransform().WorldPosition(), 0, {1, 1, 1});
}

void Entity::UpdateOwnership(EOwnership a_ownership)
{
    Ownership = a_ownership;
    if (HealthBar())
    {
        // The colour is chosen only in CreateHealthBar, from the team and ownership, so a change
        // of owner replaces the bar. An entity that has none does not get one here.
        healthBarRef->Release(true);
        healthBarRef.Reset();
        CreateHealthBar();
    }
}

void Entity::DeferredDamage(uint16_t a_damage, uint32_t /*a_type*/, uint64_t a_time)
{
    if (HealthBarExist())
        HealthBar()->DealDamage(a_damage, a_time);
}

engine::TextMesh* Entity::DebugIdLabel() const
{
    return m_debugIdTextMesh.Get();
}

void Entity::SetDebugId(const std::string& a_text)
{
    // The label is built once and kept for later calls, which only change its text.
    if (!m_debugIdTextMesh)
    {
        engine::Resources* resources = Core::Instance().launch.resources;
        const std::shared_ptr<engine::Template> label =
            resources ? resources->Load<engine::Template>(DEBUG_ID_RESOURCE) : nullptr;
        if (!label)
        {
            Logger::LogError("No id label in the built-in resources", "General", "ff0000ff");
            return;
        }
        engine::Object& object = engine::World::Get().Build(label->data, resources->Database(), &GetObject());
        engine::Transform& node = object.GetTransform();
        node.SetLocalPosition(engine::Vec3{0, 0, 0});
        node.SetLocalEuler({0, 0, 0});
        node.SetLocalScale({1, 1, 1});
        engine::TextMesh* text = object.GetInChildren<engine::TextMesh>();
        if (!text)
        {
            // The reference is still unset here, so the half-built label is destroyed before
            // leaving; the next call can try again.
            object.Destroy();
            Logger::LogError("The id label holds no text", "General", "ff0000ff");
            return;
        }
        text->sortingLayer = DEBUG_ID_LAYER;
        text->orderInLayer = DEBUG_ID_ORDER;
        m_debugIdTextMesh = text;
    }
    engine::TextMesh& text = *m_debugIdTextMesh;
    // An empty text hides the label but keeps it; id 42 shows as ".42".
    text.GetObject().SetActive(!a_text.empty());
    text.text = "." + a_text;
    text.Refresh();
}

void Entity::Describe(engine::Class<Entity>& a_class)
{
    // Lists the settings a template provides. State such as Id, flags and the health values is
    // left out, because Init, SetFlags and InitHealth fill it for each use.
    a_class.Field("manageable", &Entity::manageable)
        .Field("movable", &Entity::movable)
        .Field("obstacle", &Entity::obstacle)
        .Field("entityType", &Entity::entityType)
        .Field("healthBartype", &Entity::healthBartype)
        .Field("HealthBarTrsf", &Entity::HealthBarTrsf)
        .Field("unitRoot", &Entity::unitRoot)
        .Field("shadowTrsf", &Entity::shadowTrsf)
        .Field("entityAnimator", &Entity::entityAnimator)
        .Field("addSoundScript", &Entity::addSoundScript)
        .Field("onSpawnEntity", &Entity::onSpawnEntity)
        .Field("onDeathEntity", &Entity::onDeathEntity)
        .Field("entityName", &Entity::entityName)
        .Field("srvColliders", &Entity::srvColliders);
}

} // namespace morvale
