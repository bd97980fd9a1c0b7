/*
 * Owns the objects of a running game and drives them: it builds them from content or copies, runs
 * their component hooks, resumes routines, destroys objects and loads scenes. Construction has two
 * phases: a tree is first made, linked and given its references, and only then does MakeReady let
 * hooks run on it. Hooks and routines may change the world while it is being walked, so lists are
 * snapshotted as Refs, swapped out or left with holes until the pass ends. Destruction is queued
 * and carried out in EndOfFrame, after that phase's routines have run.
 */
#include "engine/scene/World.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine
{

World::World()
{
    // The exception is thrown again only to learn its type, since an exception_ptr cannot be asked
    // for its message directly.
    m_failureHandler = [](std::string_view a_where, const std::exception_ptr& a_failure)
    {
        try
        {
            std::rethrow_exception(a_failure);
        }
        catch (const std::exception& failure)
        {
            // The view need not end in a zero byte, so its length is passed with the text.
            std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(a_where.size()), a_where.data(), failure.what());
        }
        catch (...)
        {
            std::fprintf(stderr, "%.*s: unknown failure\n", static_cast<int>(a_where.size()), a_where.data());
        }
    };
}

World::~World()
{
    // Routine frames go first: they may hold references into objects.
    for (const auto& state : m_routines)
        if (state->handle)
            state->handle.destroy();
    m_routines.clear();
    // These lists hold plain pointers into the objects, so they are emptied before the objects are
    // freed. The destructor itself calls neither OnDisable nor OnDestroy.
    m_update.items.clear();
    m_fixed.items.clear();
    m_late.items.clear();
    m_roots.clear();
    // Children before parents, so that nothing outlives what it points at.
    while (!m_objects.empty())
        m_objects.pop_back();
}

void World::ReportFailure(std::string_view a_where, const std::exception_ptr& a_failure)
{
    if (m_failureHandler)
        m_failureHandler(a_where, a_failure);
}

// ---- Objects ----

Object& World::NewObject(std::string a_name, Object* a_parent, bool a_withTransform)
{
    auto owned = std::unique_ptr<Object>(new Object());
    Object& object = *owned;
    object.name = std::move(a_name);
    // Invariant: m_objects[object.m_index] is the object itself. RemoveObject relies on it to find
    // the entry without a search.
    object.m_index = m_objects.size();
    m_objects.push_back(std::move(owned));
    // Without a transform the object is also left out of the root list; the caller must add a
    // transform and then call LinkParent or Attach.
    if (a_withTransform)
        object.AddComponent(std::make_unique<Transform>());
    if (a_withTransform)
        Attach(object, a_parent);
    return object;
}

Object& World::CreateObject(std::string a_name, Object* a_parent)
{
    Object& object = NewObject(std::move(a_name), a_parent, true);
    if (a_parent)
        object.GetTransform().SetParent(&a_parent->GetTransform());
    // Set before MakeReady, which awakens just the objects that are active in the hierarchy.
    object.m_activeInHierarchy = !a_parent || a_parent->ActiveInHierarchy();
    MakeReady({&object});
    return object;
}

// Keeps m_roots in step with parenthood but does not touch the transform links. Erasing first
// avoids a double entry, and moves an object that was already a root to the end.
void World::Attach(Object& a_object, Object* a_parent)
{
    std::erase(m_roots, &a_object);
    if (!a_parent)
        m_roots.push_back(&a_object);
}

size_t World::LiveComponentCount() const
{
    size_t count = 0;
    for (const auto& object : m_objects)
        count += object->Components().size();
    return count;
}

// The first name picks a root and the rest is searched below it: "Hud/Score" splits at 3 into root
// "Hud" and path "Score". The first matching root that is not being destroyed decides; another
// root of the same name is not tried.
Object* World::Find(std::string_view a_path) const
{
    const size_t slash = a_path.find('/');
    const std::string_view rootName = a_path.substr(0, slash);
    for (Object* root : m_roots)
        if (root->name == rootName && !root->IsDestroying())
            return slash == std::string_view::npos ? root : root->Find(a_path.substr(slash + 1));
    return nullptr;
}

// ---- Building from content ----

struct World::BuildState : ReadContext
{
    ReadContext& assets;
    /// References resolve from here: the tree's root, or the scene's roots.
    Object* root = nullptr;
    // When set, it takes precedence over root, and the first name of a path picks one of these
    // roots. It points at the caller's list, which is still being filled while nodes are built.
    std::vector<Object*>* sceneRoots = nullptr;
    // Paths with the setters that wait for them. They are kept until the tree is complete, so
    // content may refer to an object written further down.
    std::vector<std::pair<Value, std::function<void(Object*)>>> references;

    explicit BuildState(ReadContext& a_assets) : assets(a_assets) {}

    std::shared_ptr<void> FindAsset(std::type_index a_kind, const Value& a_name) override
    {
        return assets.FindAsset(a_kind, a_name);
    }

    void DeferReference(const Value& a_path, std::function<void(Object*)> a_assign) override
    {
        references.emplace_back(a_path, std::move(a_assign));
    }

    // Gives null when nothing matches, and ResolveAll passes that null on to the setter.
    Object* Resolve(const std::string& a_path) const
    {
        if (sceneRoots)
        {
            const size_t slash = a_path.find('/');
            const std::string rootName = a_path.substr(0, slash);
            for (Object* candidate : *sceneRoots)
                if (candidate->name == rootName)
                    return slash == std::string::npos ? candidate : candidate->Find(a_path.substr(slash + 1));
            return nullptr;
        }
        // An empty path means the root itself. The root must be set by now, which is why callers
        // assign it before ResolveAll.
        return a_path.empty() ? root : root->Find(a_path);
    }

    void ResolveAll()
    {
        for (auto& [path, assign] : references)
            assign(Resolve(path.AsString()));
        references.clear();
    }
};

namespace
{

// Finds the class that an entry names, refusing unknown classes, those that are not components and
// those without a factory. BuildNode relies on these checks when it calls create and casts the
// result to Component.
const ClassInfo& ComponentClass(const Value& a_entry)
{
    const Value* className = a_entry.Find("class");
    if (!className)
        a_entry.Fail("a component needs a \"class\"");
    const ClassInfo* info = ClassRegistry::Find(className->AsString());
    if (!info || !info->isComponent)
        className->Fail("unknown component class \"" + className->AsString() + "\"");
    if (!info->create)
        className->Fail("component class \"" + info->name + "\" is abstract");
    return *info;
}

// True for Transform and for classes derived from it, so a specialised transform also takes the
// place of the plain one.
bool IsTransformClass(const ClassInfo& a_info)
{
    return a_info.IsA(ClassRegistry::Of(typeid(Transform)));
}

// BuildNode rejects other keys, so that a misspelt one is reported. A new key has to be added here
// as well as read there.
constexpr std::array<std::string_view, 7> NODE_KEYS = {"name",     "active",   "layer", "components",
                                                       "children", "template", "keep"};

} // namespace

// Gets its object in one of three ways: the existing child to adjust, the root of an included
// template, or a new object. The same steps then apply the node's name, flags, components and
// children on top, which is how content overrides a template. Objects join a_created as they are
// made, parents before children, so that the caller can discard them after a failure.
Object& World::BuildNode(const Value& a_data, Object* a_parent, BuildState& a_state, std::vector<Object*>& a_created,
                         Object* a_existing)
{
    for (const auto& [key, value] : a_data.AsMap())
        if (std::find(NODE_KEYS.begin(), NODE_KEYS.end(), key) == NODE_KEYS.end())
            value.Fail("unknown object key \"" + key + "\"");

    Object* object = a_existing;
    if (object)
    {
        if (a_data.Find("template"))
            a_data.Fail("an adjusted child cannot include a template");
    }
    else if (const Value* included = a_data.Find("template"))
    {
        // The included template resolves its own references against its own root.
        const auto base = std::static_pointer_cast<Template>(a_state.FindAsset(typeid(Template), *included));
        // Stops templates that include themselves, directly or through others, which would
        // otherwise recurse without end.
        if (m_buildDepth > MAX_TEMPLATE_DEPTH)
            included->Fail("templates include each other too deeply");
        ++m_buildDepth;
        // Asset lookups are passed on, but references are collected separately from those of the
        // including tree.
        BuildState inner(a_state.assets);
        try
        {
            object = &BuildNode(base->data, a_parent, inner, a_created, nullptr);
        }
        catch (...)
        {
            // The counter belongs to the world and outlives this build, so it is restored on
            // failure too; otherwise later builds would start too deep.
            --m_buildDepth;
            throw;
        }
        --m_buildDepth;
        inner.root = object;
        // Done before the including node's name and children are applied, so the template's paths
        // meet the names it was written with.
        inner.ResolveAll();
    }
    else
    {
        // Looked up ahead, because a plain transform added now would make the entry's own
        // transform fail as a second one.
        bool customTransform = false;
        if (const Value* components = a_data.Find("components"))
            for (const Value& entry : components->AsList())
                customTransform = customTransform || IsTransformClass(ComponentClass(entry));
        object = &NewObject("Object", a_parent, !customTransform);
        a_created.push_back(object);
        // With a custom transform there is nothing to link yet; that waits until the component
        // loop below has added it.
        if (!customTransform && a_parent)
            LinkParent(*object, *a_parent);
    }

    if (const Value* name = a_data.Find("name"))
        object->name = name->AsString();
    if (const Value* layer = a_data.Find("layer"))
    {
        int number = 0;
        FieldTraits<int>::Read(number, *layer, a_state);
        if (number < 0 || number > 31)
            layer->Fail("a layer is 0 to 31");
        object->SetLayer(number);
    }
    // Only the object's own flag is stored. ComputeActive works out the state in the hierarchy
    // once the tree is complete.
    if (const Value* active = a_data.Find("active"))
        object->m_activeSelf = active->AsBool();
    if (const Value* keep = a_data.Find("keep"))
        object->keepAcrossScenes = keep->AsBool();

    if (const Value* components = a_data.Find("components"))
        for (const Value& entry : components->AsList())
        {
            // An entry whose exact class the object already holds is read into that component.
            // This lets a node adjust a template's components, and a second entry of the same
            // class adds no second component.
            const ClassInfo& info = ComponentClass(entry);
            Component* component = nullptr;
            for (const auto& held : object->m_components)
                if (held->m_class == &info)
                    component = held.get();
            if (!component)
            {
                // Reached when the transform held is of another class than the entry's, for
                // instance one that came with a template.
                if (IsTransformClass(info) && object->m_transform)
                    entry.Fail("object \"" + object->name + "\" already has a transform");
                std::unique_ptr<Reflected> made = info.create();
                // The cast holds because ComponentClass accepted only component classes. Ownership
                // passes from the Reflected pointer to the object without a gap that could throw.
                component = &object->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
                // The entry has just supplied the transform, so the object can now take its place
                // under the parent or among the roots.
                if (object->m_transform == component)
                {
                    if (a_parent)
                        LinkParent(*object, *a_parent);
                    else
                        Attach(*object, nullptr);
                }
            }
            info.Read(component, entry, a_state, {"class"});
        }
    if (!object->m_transform)
        a_data.Fail("an object needs a transform");
    // Fields were read in place, past the setters, and LinkParent does not announce the new parent
    // either. This one mark makes the next read compute the placement from both.
    object->m_transform->MarkDirty();

    if (const Value* children = a_data.Find("children"))
        for (const Value& entry : children->AsList())
        {
            // A child named like one of an included template's children adjusts that child instead of adding one.
            const Value* childName = entry.Find("name");
            // Stays null for an entry with a "template" of its own, which adds a child even if the
            // name is taken.
            Object* existing = nullptr;
            if (childName && !entry.Find("template"))
                for (Transform* child : object->m_transform->Children())
                    if (child->GetObject().name == childName->AsString())
                        existing = &child->GetObject();
            // The entry uses this node's state, so references written in an adjusted child resolve
            // from the including tree, not from the template's root.
            BuildNode(entry, object, a_state, a_created, existing);
        }
    return *object;
}

// Joins two objects whose tree is still being made: the transform's parent, the parent's child
// list and the root list change together. Unlike SetParent it calls no OnParentChanged and marks
// no change, and it assumes that the child has no earlier parent to be removed from.
void World::LinkParent(Object& a_object, Object& a_parent)
{
    Transform& transform = *a_object.m_transform;
    transform.LinkParent(&a_parent.GetTransform());
    a_parent.GetTransform().m_children.push_back(&transform);
    Attach(a_object, &a_parent);
}

// Works from the top down, since each object reads its parent's finished result: a child with its
// own flag set still becomes inactive under an inactive parent. It sets flags and runs no hooks.
void World::ComputeActive(Object& a_object)
{
    const Object* parent = a_object.Parent();
    a_object.m_activeInHierarchy = a_object.m_activeSelf && (!parent || parent->m_activeInHierarchy);
    for (Transform* child : a_object.m_transform->Children())
        ComputeActive(child->GetObject());
}

Object& World::Build(const Value& a_data, ReadContext& a_assets, Object* a_parent)
{
    BuildState state(a_assets);
    std::vector<Object*> created;
    try
    {
        Object& root = BuildNode(a_data, a_parent, state, created, nullptr);
        state.root = &root;
        // References are filled in before MakeReady, so that Awake already finds them set.
        state.ResolveAll();
        ComputeActive(root);
        MakeReady(created);
        return root;
    }
    catch (...)
    {
        // Nothing half-built is left behind, and no hook has run on it.
        DiscardUnready(created);
        throw;
    }
}

// Validates content by really building it, references included, and then throwing the objects
// away. Neither ComputeActive nor MakeReady is called, so no hook runs. A scene is a list of
// nodes; anything else is one node.
void World::Check(const Value& a_data, ReadContext& a_assets, bool a_isScene)
{
    BuildState state(a_assets);
    std::vector<Object*> roots;
    std::vector<Object*> created;
    try
    {
        if (a_isScene)
        {
            state.sceneRoots = &roots;
            for (const Value& entry : a_data.AsList())
                roots.push_back(&BuildNode(entry, nullptr, state, created, nullptr));
        }
        else
            state.root = &BuildNode(a_data, nullptr, state, created, nullptr);
        state.ResolveAll();
    }
    catch (...)
    {
        DiscardUnready(created);
        throw;
    }
    DiscardUnready(created);
}

// Resolves references after all roots exist, so that an object of one root may refer to another
// root, even a later one.
std::vector<Object*> World::BuildScene(const Value& a_objects, ReadContext& a_assets)
{
    BuildState state(a_assets);
    std::vector<Object*> roots;
    std::vector<Object*> created;
    state.sceneRoots = &roots;
    try
    {
        for (const Value& entry : a_objects.AsList())
            roots.push_back(&BuildNode(entry, nullptr, state, created, nullptr));
        state.ResolveAll();
        for (Object* root : roots)
            ComputeActive(*root);
        MakeReady(created);
        return roots;
    }
    catch (...)
    {
        DiscardUnready(created);
        throw;
    }
}

// Removes an object on which no hook has run, hence without OnDisable or OnDestroy. The links in
// both directions are cut first, so that neither its parent nor its children keep a pointer to it.
// The transform may be missing if the build failed before a custom one was added.
void World::DiscardUnready(Object& a_object)
{
    if (Transform* parent = a_object.m_transform ? a_object.m_transform->Parent() : nullptr)
        std::erase(parent->m_children, a_object.m_transform);
    if (a_object.m_transform)
        for (Transform* child : a_object.m_transform->m_children)
            child->LinkParent(nullptr);
    std::erase(m_roots, &a_object);
    RemoveObject(a_object);
}

void World::DiscardUnready(const std::vector<Object*>& a_created)
{
    // Backwards, because parents are created before their children: the children are then gone
    // before their parent.
    for (auto it = a_created.rbegin(); it != a_created.rend(); ++it)
        DiscardUnready(**it);
}

// Moves the last object into the gap instead of shifting the rest. Removing index 1 of 5 puts the
// object from index 4 there and sets its m_index to 1. The order of m_objects therefore says
// nothing about age, and a_object is destroyed on return.
void World::RemoveObject(Object& a_object)
{
    const size_t index = a_object.m_index;
    if (index != m_objects.size() - 1)
    {
        std::swap(m_objects[index], m_objects.back());
        m_objects[index]->m_index = index;
    }
    m_objects.pop_back();
}

void World::MakeReady(const std::vector<Object*>& a_created)
{
    // The whole group is marked before the first hook, because Awaken ignores objects that are not
    // ready and an Awake may activate another one of the group.
    for (Object* object : a_created)
        object->m_ready = true;
    // Awake may deactivate or destroy others: hold references.
    std::vector<Ref<Object>> order(a_created.begin(), a_created.end());
    // An object already awakened by another's hook may come up again here; the flags on its
    // components keep the hooks from running twice.
    for (const Ref<Object>& object : order)
        if (Object* live = object.Get(); live && live->m_activeInHierarchy)
            Awaken(*live);
}

// ---- Copies ----

void World::CopyNode(const Object& a_source, Object* a_parent, CopyContext& a_context, std::vector<Object*>& a_created,
                     std::vector<std::pair<Component*, const Component*>>& a_components)
{
    // Made without a transform, since the source's own is copied along with its other components.
    Object& copy = NewObject(a_source.name, a_parent, false);
    a_created.push_back(&copy);
    copy.SetLayer(a_source.m_layer);
    copy.m_activeSelf = a_source.m_activeSelf;
    // The map from originals to copies covers objects and components alike. It is complete before
    // Copy hands it to the field copying, so parts copied later are in it too.
    a_context.copies[&a_source] = &copy;
    for (const auto& component : a_source.m_components)
    {
        if (!component->m_class->create)
            throw std::logic_error("Cannot copy component " + component->m_class->name);
        std::unique_ptr<Reflected> made = component->m_class->create();
        Component& added = copy.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
        a_context.copies[component.get()] = &added;
        a_components.emplace_back(&added, component.get());
    }
    // Has to follow the component loop, as LinkParent needs the transform added there.
    if (a_parent)
        LinkParent(copy, *a_parent);
    else
        Attach(copy, nullptr);
    for (const Transform* child : a_source.m_transform->Children())
        CopyNode(child->GetObject(), &copy, a_context, a_created, a_components);
}

Object& World::Copy(const Object& a_source, Object* a_parent, bool a_keepWorld)
{
    CopyContext context;
    std::vector<Object*> created;
    std::vector<std::pair<Component*, const Component*>> components;
    CopyNode(a_source, a_parent, context, created, components);
    // A second pass over the finished tree: all the copies exist before the first field is
    // transferred.
    for (auto& [copy, source] : components)
        copy->m_class->Copy(copy, source, context);
    Object& root = *created.front();
    // Position and angle are converted into the new parent's space; the scale keeps its copied
    // local value.
    if (a_keepWorld)
    {
        root.m_transform->SetWorldPosition(a_source.m_transform->WorldPosition());
        root.m_transform->SetWorldAngle(a_source.m_transform->WorldAngle());
    }
    // The class copy wrote fields past the setters, so the cached local matrices are made again
    // from them.
    for (Object* object : created)
        object->m_transform->MarkDirty();
    ComputeActive(root);
    MakeReady(created);
    return root;
}

// ---- Hooks ----

void World::Awaken(Object& a_object)
{
    if (!a_object.m_ready || !a_object.m_activeInHierarchy)
        return;
    // Hooks may add or remove components, so the pass walks a snapshot of Refs, not the object's
    // own list.
    std::vector<Ref<Component>> components;
    for (const auto& component : a_object.m_components)
        components.emplace_back(component.get());
    for (const Ref<Component>& reference : components)
    {
        Component* component = reference.Get();
        if (!component || !a_object.m_activeInHierarchy)
            continue;
        if (!component->m_awoken)
        {
            // Set before the call, so that an Awake leading back here is not repeated, and set for
            // classes without the hook too. OnDestroy is later called just for components that
            // carry this flag.
            component->m_awoken = true;
            if (component->m_class->hooks & HOOK_AWAKE)
                Invoke(*component, &Component::Awake, "Awake");
        }
        // Checked afresh, because Awake may have removed or disabled the component or deactivated
        // the object. Each component is enabled before the next one awakens: A.Awake, A.OnEnable,
        // B.Awake.
        if (reference && component->m_enabled && !component->m_hooked && a_object.m_activeInHierarchy)
            OnComponentEnabled(*component);
    }
}

// The barrier between hooks and the world: an exception is reported as class and hook, such as
// "Door.Update", and the caller carries on with the next component.
void World::Invoke(Component& a_component, void (Component::*a_hook)(), const char* a_hookName)
{
    try
    {
        (a_component.*a_hook)();
    }
    catch (...)
    {
        ReportFailure(fmt::format("{}.{}", a_component.m_class->name, a_hookName), std::current_exception());
    }
}

void World::OnComponentEnabled(Component& a_component)
{
    if (a_component.m_hooked || a_component.m_destroying)
        return;
    // Set first, so that an OnEnable that disables its own component finds it hooked and takes it
    // off the lists again.
    a_component.m_hooked = true;
    const uint32_t hooks = a_component.m_class->hooks;
    if (hooks & HOOK_UPDATE)
        AddHook(m_update, a_component, &Component::m_updateSlot);
    if (hooks & HOOK_FIXED_UPDATE)
        AddHook(m_fixed, a_component, &Component::m_fixedSlot);
    if (hooks & HOOK_LATE_UPDATE)
        AddHook(m_late, a_component, &Component::m_lateSlot);
    // Start is only queued here and runs at the beginning of the next step, so OnEnable comes
    // before it. Enabling twice before that may queue it twice; RunStarts skips the second entry
    // by m_started.
    if (!a_component.m_started && (hooks & HOOK_START))
        m_startPending.emplace_back(&a_component);
    if (hooks & HOOK_ENABLE)
        Invoke(a_component, &Component::OnEnable, "OnEnable");
}

// Does nothing for a component that is not hooked, so each OnDisable answers one earlier enabling.
void World::OnComponentDisabled(Component& a_component)
{
    if (!a_component.m_hooked)
        return;
    a_component.m_hooked = false;
    RemoveHook(m_update, a_component, &Component::m_updateSlot);
    RemoveHook(m_fixed, a_component, &Component::m_fixedSlot);
    RemoveHook(m_late, a_component, &Component::m_lateSlot);
    if (a_component.m_class->hooks & HOOK_DISABLE)
        Invoke(a_component, &Component::OnDisable, "OnDisable");
}

void World::AddHook(HookList& a_list, Component& a_component, int32_t Component::*a_slot)
{
    // The component remembers its index, so that RemoveHook needs no search. The member pointer
    // tells which of the three slots belongs to this list.
    a_component.*a_slot = static_cast<int32_t>(a_list.items.size());
    a_list.items.push_back(&a_component);
}

void World::RemoveHook(HookList& a_list, Component& a_component, int32_t Component::*a_slot)
{
    const int32_t slot = a_component.*a_slot;
    // A negative slot means that the component is not in this list, which lets OnComponentDisabled
    // try all three lists without looking at the class's hooks.
    if (slot < 0)
        return;
    a_component.*a_slot = -1;
    // Leaves a hole instead of erasing, since moving entries during a pass would make RunHook skip
    // or repeat components.
    a_list.items[static_cast<size_t>(slot)] = nullptr;
    ++a_list.holes;
    if (!a_list.iterating)
        Compact(a_list, a_slot);
}

// Closes the holes in place, keeps the order and corrects the slots: [A, null, C] becomes [A, C],
// with C's slot going from 2 to 1.
void World::Compact(HookList& a_list, int32_t Component::*a_slot)
{
    if (a_list.holes == 0)
        return;
    size_t kept = 0;
    for (Component* component : a_list.items)
        if (component)
        {
            component->*a_slot = static_cast<int32_t>(kept);
            a_list.items[kept++] = component;
        }
    a_list.items.resize(kept);
    a_list.holes = 0;
}

void World::RunHook(HookList& a_list, void (Component::*a_hook)(), const char* a_hookName, int32_t Component::*a_slot)
{
    a_list.iterating = true;
    // Components enabled during the pass wait for the next one.
    const size_t count = a_list.items.size();
    // Goes by index, because an AddHook during the pass may move the list's memory. A component
    // disabled earlier in the same pass has left a null and is not called.
    for (size_t i = 0; i < count; ++i)
        if (Component* component = a_list.items[i])
            Invoke(*component, a_hook, a_hookName);
    a_list.iterating = false;
    Compact(a_list, a_slot);
}

void World::RunStarts()
{
    // Start may enable more components: take the list as it is and loop until it stays empty.
    while (!m_startPending.empty())
    {
        std::vector<Ref<Component>> pending;
        // Swapping empties the queue, so that components enabled by a Start gather in a fresh list
        // for the next round.
        pending.swap(m_startPending);
        for (const Ref<Component>& reference : pending)
        {
            Component* component = reference.Get();
            // A component disabled before its Start drops out here; enabling it again queues it
            // anew, since m_started is still false.
            if (!component || component->m_started || !component->m_hooked)
                continue;
            component->m_started = true;
            Invoke(*component, &Component::Start, "Start");
        }
    }
}

void World::FixedStep()
{
    RunStarts();
    RunHook(m_fixed, &Component::FixedUpdate, "FixedUpdate", &Component::m_fixedSlot);
    ResumeRoutines(Routine::EWait::FixedStep);
}

void World::Update()
{
    RunStarts();
    RunHook(m_update, &Component::Update, "Update", &Component::m_updateSlot);
    // Goes before the polled pass, so a routine that wakes here and then waits for a condition has
    // it tested in the same frame.
    ResumeRoutines(Routine::EWait::NextFrame);
    ResumeRoutines(Routine::EWait::Polled);
}

void World::LateUpdate()
{
    RunStarts();
    RunHook(m_late, &Component::LateUpdate, "LateUpdate", &Component::m_lateSlot);
}

void World::EndOfFrame()
{
    ResumeRoutines(Routine::EWait::EndOfFrame);
    if (!m_timedDestroy.empty())
    {
        const double now = Clock::Get().Time();
        for (auto& [time, object] : m_timedDestroy)
            if (time <= now && object)
            {
                object->Destroy();
                // The cleared Ref marks the entry as done. The erase below also drops entries
                // whose object died earlier in some other way.
                object.Reset();
            }
        std::erase_if(m_timedDestroy, [](const auto& a_entry) { return !a_entry.second; });
    }
    FlushDestroyed();
    // Destroying owners ended their routines just now, so their frames are freed in this same
    // frame.
    CollectEndedRoutines();
}

// ---- Routines ----

void World::AdoptRoutine(const std::shared_ptr<Routine::State>& a_state)
{
    m_routines.push_back(a_state);
}

// Only marks the routines, since one of them may be the caller; CollectEndedRoutines frees the
// frames later. The generation is compared as well, because a slot is reused after its owner dies.
void World::StopRoutines(const Tracked& a_owner)
{
    for (const auto& state : m_routines)
        if (state->hasOwner && state->ownerSlot == a_owner.SlotIndex() &&
            state->ownerGeneration == a_owner.SlotGeneration())
            state->done = true;
}

void World::ResumeRoutines(Routine::EWait a_wait)
{
    // Routines added during the pass lie beyond this count and wait for a later one. The size is
    // tested again in the loop in case the list shrinks.
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count && i < m_routines.size(); ++i)
    {
        // Its own share of the state, as a resumed routine may start others and make the list move
        // its memory.
        const std::shared_ptr<Routine::State> state = m_routines[i];
        if (state->done || state->wait != a_wait)
            continue;
        if (state->hasOwner && !Tracked::Resolve(state->ownerSlot, state->ownerGeneration))
        {
            state->done = true;
            continue;
        }
        if (a_wait == Routine::EWait::Polled)
        {
            bool ready = true;
            try
            {
                // A polled wait without a condition counts as ready.
                ready = !state->ready || state->ready();
            }
            catch (...)
            {
                ReportFailure(state->name.empty() ? "Routine" : state->name, std::current_exception());
                state->done = true;
                continue;
            }
            if (!ready)
                continue;
        }
        // Cleared before resuming, because the routine records its next wait while it runs;
        // clearing afterwards would wipe that out.
        state->wait = Routine::EWait::None;
        state->ready = nullptr;
        state->handle.resume();
    }
    CollectEndedRoutines();
}

void World::CollectEndedRoutines()
{
    // Free the frames of routines that have ended; none of them is running now.
    std::vector<std::shared_ptr<Routine::State>> ended;
    std::erase_if(m_routines,
                  [&](const std::shared_ptr<Routine::State>& a_state)
                  {
                      if (!a_state->done)
                          return false;
                      ended.push_back(a_state);
                      return true;
                  });
    for (const auto& state : ended)
    {
        if (state->handle)
        {
            state->handle.destroy();
            state->handle = nullptr;
        }
        // Called after the ended routines have left the list and this one's frame is gone, so a
        // callback that starts another routine does not disturb the erasing above.
        if (state->onEnd)
            state->onEnd();
    }
}

// ---- Destruction ----

void World::MarkForDestruction(Object& a_object)
{
    if (a_object.m_destroying)
        return;
    // The flag shows at once, for example to Find, while the object itself lives on until
    // FlushDestroyed.
    a_object.m_destroying = true;
    m_destroyObjects.emplace_back(&a_object);
}

void World::MarkForDestruction(Component& a_component)
{
    if (a_component.m_destroying)
        return;
    if (dynamic_cast<Transform*>(&a_component))
        throw std::logic_error("A transform goes only with its object");
    // The flag m_destroying is left to DestroyNow, so a component may be queued twice; its second
    // Ref then reads as none.
    m_destroyComponents.emplace_back(&a_component);
}

void World::DestroyAfter(Object& a_object, float a_seconds)
{
    // Stored as a point in time: 2.5 seconds asked for at time 10 gives 12.5, and the first
    // EndOfFrame at or after that destroys the object.
    m_timedDestroy.emplace_back(Clock::Get().Time() + a_seconds, &a_object);
}

void World::FlushDestroyed()
{
    // OnDisable and OnDestroy may mark more for destruction, so batches are swapped out and
    // handled until both queues stay empty.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty())
    {
        std::vector<Ref<Component>> components;
        components.swap(m_destroyComponents);
        for (const Ref<Component>& component : components)
            if (Component* live = component.Get())
                DestroyNow(*live);
        std::vector<Ref<Object>> objects;
        objects.swap(m_destroyObjects);
        for (const Ref<Object>& object : objects)
            if (Object* live = object.Get())
                DestroyNow(*live);
    }
}

void World::DestroyNow(Component& a_component)
{
    a_component.m_destroying = true;
    OnComponentDisabled(a_component);
    // OnDestroy answers Awake: a component that never awoke, such as one on an object that was
    // never active, goes without it.
    if (a_component.m_awoken && (a_component.m_class->hooks & HOOK_DESTROY))
        Invoke(a_component, &Component::OnDestroy, "OnDestroy");
    StopRoutines(a_component);
    auto& components = a_component.m_object->m_components;
    // Frees the component, so a_component must not be used after this line.
    std::erase_if(components, [&](const std::unique_ptr<Component>& a_held) { return a_held.get() == &a_component; });
}

void World::DestroyNow(Object& a_object)
{
    a_object.m_destroying = true;
    // Children first, as a list taken now: their hooks may touch the tree.
    std::vector<Ref<Object>> children;
    for (Transform* child : a_object.m_transform->Children())
        children.emplace_back(&child->GetObject());
    // Each child erases itself from this object's child list while it is destroyed, which the list
    // being walked must not feel.
    for (const Ref<Object>& child : children)
        if (Object* live = child.Get())
            DestroyNow(*live);

    // A pass of its own: all components are disabled before the first OnDestroy runs, and that
    // hook still finds its sibling components in place.
    for (const auto& component : a_object.m_components)
    {
        // Set before disabling, because OnComponentEnabled refuses components with this flag and
        // so none can be hooked again by a hook.
        component->m_destroying = true;
        OnComponentDisabled(*component);
    }
    for (const auto& component : a_object.m_components)
    {
        if (component->m_awoken && (component->m_class->hooks & HOOK_DESTROY))
            Invoke(*component, &Component::OnDestroy, "OnDestroy");
        StopRoutines(*component);
    }
    if (Transform* parent = a_object.m_transform->Parent())
    {
        std::erase(parent->m_children, a_object.m_transform);
        // The parent's list of children changed, which its ChangeCount has to show.
        ++parent->m_changes;
    }
    // A hook may have attached further children meanwhile; their placements must not keep pointing
    // at the one about to be released.
    for (Transform* child : a_object.m_transform->m_children)
        child->LinkParent(nullptr);
    std::erase(m_roots, &a_object);
    RemoveObject(a_object);
}

// ---- Scenes ----

void World::SetSceneProvider(SceneProvider a_provider, ReadContext* a_assets)
{
    m_sceneProvider = std::move(a_provider);
    // Kept as a plain pointer and used by later scene loads, so the context has to live at least
    // as long as those.
    m_sceneAssets = a_assets;
}

// Returns a handle at once; the routine reports progress, failure and completion through it in
// later frames.
std::shared_ptr<SceneLoad> World::LoadScene(std::string a_name)
{
    auto load = std::make_shared<SceneLoad>();
    load->name = std::move(a_name);
    Routine routine = SceneLoadRoutine(load);
    routine.GetState()->name = "Scene load " + load->name;
    return load;
}

Routine World::SceneLoadRoutine(std::shared_ptr<SceneLoad> a_load)
{
    // Lets the hooks of the current frame finish before any object is marked for destruction.
    co_await engine::NextFrame();
    std::optional<Value> data;
    if (m_sceneProvider && m_sceneAssets)
        data = m_sceneProvider(a_load->name);
    // Tested before anything is destroyed, so asking for an unknown scene leaves the present one
    // standing.
    if (!data)
    {
        a_load->failed = true;
        a_load->error = "No scene named " + a_load->name;
        a_load->m_done = true;
        co_return;
    }
    a_load->progress = 0.3f;
    // Walks a copy of the root list, so that a change to m_roots cannot disturb the loop.
    for (Object* root : std::vector<Object*>(m_roots))
        if (!root->keepAcrossScenes)
            root->Destroy();
    co_await engine::EndOfFrame();
    a_load->progress = 0.6f;
    // Routines waiting for the end of the frame resume before FlushDestroyed runs. One more wait
    // is needed for the old objects to be really gone before the new ones are built.
    co_await engine::NextFrame();
    try
    {
        const Value* objects = data->Find("objects");
        if (!objects)
            data->Fail("a scene needs \"objects\"");
        // Set before building, so that the new scene's Awake hooks already run under its name. It
        // stays set even if the build fails.
        m_sceneName = a_load->name;
        BuildScene(*objects, *m_sceneAssets);
    }
    catch (const std::exception& failure)
    {
        // BuildScene has discarded its half-built objects by now, and the old scene is already
        // gone, so just the objects kept across scenes remain from before.
        a_load->failed = true;
        a_load->error = failure.what();
    }
    a_load->progress = 1;
    // Comes last on success and failure alike, so failed and error are settled once the load
    // counts as done.
    a_load->m_done = true;
}

} // namespace engine
