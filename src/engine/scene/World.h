#pragma once

#include "engine/base/Service.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Value.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct Template;

/// Reports a failure caught at one of the frame's entries (a hook, a routine) and lets the frame go on.
using FailureHandler = std::function<void(std::string_view a_where, const std::exception_ptr& a_failure)>;

/// A scene being loaded alone: the earlier scene's objects (but those kept across loads) are destroyed and the new
/// ones built over a few frames.
class SceneLoad
{
public:
    std::string name;
    float progress = 0;
    bool failed = false;
    std::string error;
    bool IsDone() const { return m_done; }

private:
    friend class World;
    bool m_done = false;
};

/// Owns every object and runs their hooks and routines in the frame's order: fixed steps, frame hooks, routines,
/// late hooks, (layout and drawing, done by others), end-of-frame waits, destruction.
class World : public Service<World>
{
public:
    World();
    ~World();

    /// A new active root object (or child of a_parent) with a plain transform.
    Object& CreateObject(std::string a_name, Object* a_parent = nullptr);
    /// Builds objects from content: a map with "name", "active", "layer", "components" (a list of maps with "class")
    /// and "children". References inside resolve within the tree. Hooks run once the whole tree is built.
    Object& Build(const Value& a_data, ReadContext& a_assets, Object* a_parent = nullptr);
    /// A copy of a live object and everything under it; references inside the copy point into the copy.
    Object& Copy(const Object& a_source, Object* a_parent = nullptr, bool a_keepWorld = false);
    /// Builds the root objects of a scene; references resolve by paths that start with a root's name.
    std::vector<Object*> BuildScene(const Value& a_objects, ReadContext& a_assets);
    /// Builds a tree (or a scene's list of roots) only to find its errors, then discards it: no hook runs.
    void Check(const Value& a_data, ReadContext& a_assets, bool a_isScene = false);

    const std::vector<Object*>& Roots() const { return m_roots; }
    /// A root object by name, or a path below it ("Canvas/Panel"), or null.
    Object* Find(std::string_view a_path) const;
    size_t LiveObjectCount() const { return m_objects.size(); }
    size_t LiveComponentCount() const;

    /// Destroys an object once a_seconds of game time have passed.
    void DestroyAfter(Object& a_object, float a_seconds);

    void FixedStep();
    void Update();
    void LateUpdate();
    void EndOfFrame();

    /// Destroys everything marked now (the frame calls it last; tests may call it).
    void FlushDestroyed();

    // Scenes: a scene is a named list of root objects. The provider gives a scene's data by name.
    using SceneProvider = std::function<std::optional<Value>(const std::string& a_name)>;
    void SetSceneProvider(SceneProvider a_provider, ReadContext* a_assets);
    std::shared_ptr<SceneLoad> LoadScene(std::string a_name);
    const std::string& ActiveScene() const { return m_sceneName; }

    /// Messages and routine failures go here; by default they are written to the error stream.
    void SetFailureHandler(FailureHandler a_handler) { m_failureHandler = std::move(a_handler); }
    void ReportFailure(std::string_view a_where, const std::exception_ptr& a_failure);

    // Routines (used by Routine and Component).
    void AdoptRoutine(const std::shared_ptr<Routine::State>& a_state);
    void StopRoutines(const Tracked& a_owner);
    size_t RoutineCount() const { return m_routines.size(); }

    // Component bookkeeping (used by Object and Component).
    void OnComponentEnabled(Component& a_component);
    void OnComponentDisabled(Component& a_component);
    void MarkForDestruction(Object& a_object);
    void MarkForDestruction(Component& a_component);
    void Attach(Object& a_object, Object* a_parent);
    void Awaken(Object& a_object);

private:
    struct HookList
    {
        std::vector<Component*> items;
        bool iterating = false;
        size_t holes = 0;
    };

    void RunHook(HookList& a_list, void (Component::*a_hook)(), const char* a_hookName, int32_t Component::*a_slot);
    void Compact(HookList& a_list, int32_t Component::*a_slot);
    void AddHook(HookList& a_list, Component& a_component, int32_t Component::*a_slot);
    void RemoveHook(HookList& a_list, Component& a_component, int32_t Component::*a_slot);
    void RunStarts();
    void ResumeRoutines(Routine::EWait a_wait);
    void CollectEndedRoutines();
    void DestroyNow(Object& a_object);
    void DestroyNow(Component& a_component);
    Routine SceneLoadRoutine(std::shared_ptr<SceneLoad> a_load);
    struct BuildState;
    Object& BuildNode(const Value& a_data, Object* a_parent, BuildState& a_state, std::vector<Object*>& a_created,
                      Object* a_existing);
    void LinkParent(Object& a_object, Object& a_parent);
    void ComputeActive(Object& a_object);
    void DiscardUnready(Object& a_object);
    /// Objects of a build that failed or was only checked, last created first.
    void DiscardUnready(const std::vector<Object*>& a_created);
    void RemoveObject(Object& a_object);
    void Invoke(Component& a_component, void (Component::*a_hook)(), const char* a_hookName);
    static constexpr int MAX_TEMPLATE_DEPTH = 32;
    int m_buildDepth = 0;
    Object& NewObject(std::string a_name, Object* a_parent, bool a_withTransform);
    void CopyNode(const Object& a_source, Object* a_parent, CopyContext& a_context, std::vector<Object*>& a_created,
                  std::vector<std::pair<Component*, const Component*>>& a_components);
    void MakeReady(const std::vector<Object*>& a_created);

    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<Object*> m_roots;
    HookList m_update;
    HookList m_fixed;
    HookList m_late;
    std::vector<Ref<Component>> m_startPending;
    std::vector<Ref<Object>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::pair<double, Ref<Object>>> m_timedDestroy;
    std::vector<std::shared_ptr<Routine::State>> m_routines;
    FailureHandler m_failureHandler;
    SceneProvider m_sceneProvider;
    ReadContext* m_sceneAssets = nullptr;
    std::string m_sceneName;
};

} // namespace engine
