#pragma once

#include "engine/scene/Class.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Tracked.h"

namespace engine
{

class Object;
class Transform;
class Routine;

/// Behaviour attached to an object. The scene calls a hook only on classes that override it: creation (Awake, at once
/// on an active object once every field of a copy is set, else at the first activation), OnEnable, Start (before the
/// first frame), Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy. A failure inside a hook is reported and ends
/// only that call.
class Component : public Reflected, public Tracked
{
public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *m_object; }
    /// Kept beside the object pointer, so that reaching the transform does not read the object.
    Transform& GetTransform() const { return *m_transform; }

    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool a_enabled);

    /// Runs a routine owned by this component: it ends when the component is destroyed or its object deactivated.
    void StartRoutine(Routine&& a_routine);
    void StopAllRoutines();

    /// Destroys the component at the end of the frame.
    void Destroy();

    template <class T>
    T* Get() const;

    // Hooks. Override only those that do something.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    static void Describe(Class<Component>& a_class) { a_class.Field("enabled", &Component::m_enabled); }

private:
    friend class Object;
    friend class World;

    Object* m_object = nullptr;
    Transform* m_transform = nullptr;
    const ClassInfo* m_class = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_hooked = false;
    bool m_destroying = false;
    int32_t m_updateSlot = -1;
    int32_t m_fixedSlot = -1;
    int32_t m_lateSlot = -1;
};

namespace detail
{
template <class T>
uint32_t HooksOf()
{
    uint32_t hooks = 0;
    // A class that does not override a hook names the base's member.
    if (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>)
        hooks |= HOOK_AWAKE;
    if (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>)
        hooks |= HOOK_ENABLE;
    if (!std::is_same_v<decltype(&T::Start), void (Component::*)()>)
        hooks |= HOOK_START;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        hooks |= HOOK_UPDATE;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= HOOK_FIXED_UPDATE;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks |= HOOK_LATE_UPDATE;
    if (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>)
        hooks |= HOOK_DISABLE;
    if (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>)
        hooks |= HOOK_DESTROY;
    return hooks;
}
} // namespace detail

} // namespace engine
