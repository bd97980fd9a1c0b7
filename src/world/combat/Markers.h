#pragma once

#include "world/combat/ScreenEdge.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityLinks.h"

#include <memory>

namespace engine
{
class Animation;
class AnimationClip;
class SpriteRenderer;
} // namespace engine

namespace morvale
{

/// A team-coloured marker over an interactive entity. The selected arrow shows its bumping arrow and, while its target
/// is out of view, slides to the edge of the view and points at the target. It follows its target every frame and is
/// released with it.
class TargetArrowEntity : public Entity, public TargetArrowLink
{
public:
    static constexpr const char* BUMP_CLIP = "ArrowTargetBump";

    engine::Ref<engine::Object> arrowObject;
    engine::Ref<engine::SpriteRenderer> teamColoredSprite;
    engine::Ref<engine::SpriteRenderer> circleSprite;
    engine::Ref<engine::Animation> arrowAnimation;
    /// Placed at the target, or on the edge of the view.
    engine::Ref<engine::Transform> arrowTrsf;

    engine::Ref<Entity> targetEntity;
    bool isSelected = false;

    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void Manage() override;
    void OnRelease(bool a_sendEvent) override;

    void SetTarget(Entity* a_target) override;
    void SetState(bool a_selected) override;

    /// The colour the team manager holds for the team; magenta for a team it does not know, or without it.
    static engine::Color TeamColor(uint8_t a_teamId);
    static void Describe(engine::Class<TargetArrowEntity>& a_class);

private:
    void UpdateIconPos();
    void OnTargetRelease();
    void SetBumpWrap(bool a_loop);

    /// This arrow's own copy of the bump clip: arrows share the template's clip, and only the selected one loops.
    std::shared_ptr<engine::AnimationClip> m_bumpClip;
};

/// A map icon at a fixed point: the same size on screen whatever the zoom, on the edge of the view while its point is
/// out of it, and released at a given server time.
class IconEntity : public Entity
{
public:
    engine::Ref<engine::SpriteRenderer> sRender;
    /// Shown in view also outside the strategic map.
    bool alwaysDisplay = false;
    /// The camera size at which the icon has unit scale.
    float initialScaleAt = 15;
    /// Scaled with the zoom.
    engine::Ref<engine::Transform> scaledTrsf;

    /// Server ms at which the icon goes; 0 for never. Set by its creator after the spawn.
    uint64_t m_releaseAt = 0;

    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale) override;
    void Manage() override;

    engine::Vec3 Target() const { return m_target; }

    static void Describe(engine::Class<IconEntity>& a_class);

private:
    void UpdateIconPos();

    engine::Vec3 m_target{};
};

} // namespace morvale
