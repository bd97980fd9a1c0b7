#pragma once

#include "engine/scene/Class.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/entities/EffectEvents.h"
#include "world/entities/EntityTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
} // namespace engine

namespace morvale
{

class AudioObject;

/// A timed call of a baked clip: the operation named functionName, with intArg, at callAt seconds into the clip.
struct MeshAnimationEvent
{
    std::string functionName;
    float callAt = 0;
    int32_t intArg = 0;

    static void Describe(engine::Class<MeshAnimationEvent>& a_class);
};

/// One baked animation: a mesh per frame spread evenly over clipLength, with its anchor-point effects, sounds and
/// events. Shared by every entity that plays it, and so are its sounds' play marks.
class MeshAnimationClip : public engine::Reflected
{
public:
    float speedFactor = 1;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<AdditionalFXInfo> additionalFXInfos;
    std::vector<AdditionalSoundInfo> additionalSoundInfo;
    uint8_t trsfCount = 0;
    float clipLength = 1; ///< seconds
    std::vector<MeshAnimationEvent> events;

    static void Describe(engine::Class<MeshAnimationClip>& a_class);
};

/// A state of the baked animator: its clips (one picked at random at each start or loop) and where it goes when a
/// clip that does not loop ends.
struct MeshAnimatorData
{
    EMeshAnimatorState state = EMeshAnimatorState::Idle;
    std::vector<std::shared_ptr<MeshAnimationClip>> clips;
    bool loop = false;
    bool forceFullAnim = false;
    bool reverseAnimation = false;
    EMeshAnimatorState exitState = EMeshAnimatorState::Idle;

    static void Describe(engine::Class<MeshAnimatorData>& a_class);
};

/// The states of a baked animator; the first is where it starts.
class MeshAnimatorController : public engine::Reflected
{
public:
    std::vector<MeshAnimatorData> meshAnimatorData;

    static void Describe(engine::Class<MeshAnimatorController>& a_class);
};

/// Plays baked animations: shows one mesh per frame in its filter (and in the shadow's), moves the anchor points of
/// the clip's effects, and fires the clip's timed events by name on its own object.
class MeshAnimator : public engine::Component
{
public:
    // What ManageAnimator reads every frame is declared first, side by side, so that a pass over many animators reads
    // a few lines of each (see HotBytes).
    engine::Ref<engine::MeshFilter> mFilter;
    engine::Ref<engine::MeshRenderer> mRenderer;
    engine::Ref<engine::MeshFilter> shadowMFilter;
    engine::Ref<engine::MeshRenderer> shadowMRenderer;

private:
    const MeshAnimatorData* m_currentData = nullptr;
    std::shared_ptr<MeshAnimationClip> m_currentClip;
    float m_currentAnimTime = 0;
    float m_lastAnimTime = 0;
    float m_animSpeed = 1;
    int m_shownFrame = -1;
    std::vector<engine::Ref<engine::Transform>> cachedTransforms;

public:
    std::shared_ptr<MeshAnimatorController> meshAnimatorController;
    std::string sortingLayerName;
    engine::Color color{};

    void Init() { ResetMeshAnimator(); }
    void ResetMeshAnimator();
    void ChangeState(EMeshAnimatorState a_state);
    void ManageAnimator();
    void SetAnimSpeed(float a_speed) { m_animSpeed = a_speed; }
    void FireEvent(const std::string& a_name, int32_t a_argument);
    void PlayFX(int32_t a_index);
    void PlaySound(int32_t a_index);
    void ResetSoundTrace();
    void ResetLoopedSound();

    EMeshAnimatorState CurrentState() const;
    const MeshAnimationClip* CurrentClip() const { return m_currentClip.get(); }
    float CurrentAnimTime() const { return m_currentAnimTime; }
    float AnimSpeed() const { return m_animSpeed; }
    /// The mesh index shown last; -1 before the first frame.
    int ShownFrame() const { return m_shownFrame; }
    const std::vector<engine::Ref<engine::Transform>>& Anchors() const { return cachedTransforms; }
    /// The bytes from the component's start that ManageAnimator reads: up to the end of the fields declared first.
    size_t HotBytes() const
    {
        return static_cast<size_t>(reinterpret_cast<const char*>(&cachedTransforms + 1) -
                                   reinterpret_cast<const char*>(this));
    }

    static void Describe(engine::Class<MeshAnimator>& a_class);

private:
    void BuildCaches();
    void PickClip();

    std::vector<engine::Ref<AudioObject>> m_loopedAudioObjects;
    std::map<EMeshAnimatorState, const MeshAnimatorData*> meshAnimatorDataCache;
    bool m_cachesBuilt = false;
};

} // namespace morvale
