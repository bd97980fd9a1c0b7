#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class World;

/// A thing in a scene: a name, a layer, an active flag, a transform (always its first component) and other
/// components. The World owns it; everyone else holds a Ref. Destroy takes effect at the end of the frame.
class Object final : public Tracked
{
public:
    std::string name;

    ~Object() override;

    Transform& GetTransform() const { return *m_transform; }
    Object* Parent() const;

    int Layer() const { return m_layer; }
    void SetLayer(int a_layer)
    {
        m_layer = a_layer;
        ++s_layerChanges;
    }
    /// Raised whenever any object's layer is set: what caches a layer reads it again only after this changed.
    static uint64_t LayerChanges() { return s_layerChanges; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool a_active);

    /// Marks the object and what it holds for destruction at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return m_destroying; }

    /// The first component of class T (or derived), or null.
    template <class T>
    T* Get() const
    {
        for (const auto& component : m_components)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const
    {
        std::vector<T*> found;
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        return found;
    }
    /// Searches this object, then its descendants depth first; inactive ones too unless a_activeOnly.
    template <class T>
    T* GetInChildren(bool a_activeOnly = false) const
    {
        if (a_activeOnly && !m_activeInHierarchy)
            return nullptr;
        if (T* found = Get<T>())
            return found;
        for (Transform* child : m_transform->Children())
            if (T* found = child->GetObject().template GetInChildren<T>(a_activeOnly))
                return found;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& a_found, bool a_activeOnly = false) const
    {
        if (a_activeOnly && !m_activeInHierarchy)
            return;
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                a_found.push_back(typed);
        for (Transform* child : m_transform->Children())
            child->GetObject().GetAllInChildren(a_found, a_activeOnly);
    }
    template <class T>
    T* GetInParent() const
    {
        for (const Object* object = this; object; object = object->Parent())
            if (T* found = object->Get<T>())
                return found;
        return nullptr;
    }

    /// A component by registered class name (or a base class name), or null.
    Component* GetByClass(std::string_view a_className) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    template <class T>
    T& Add()
    {
        return static_cast<T&>(AddComponent(std::make_unique<T>()));
    }
    Component& AddComponent(std::unique_ptr<Component> a_component);

    /// Calls the operation of that name on every component that has one; no receiver is fine.
    void SendMessage(std::string_view a_operation, const MessageArg& a_argument = {});

    /// A descendant by path ("Frame/Title"), or null.
    Object* Find(std::string_view a_path) const;

    /// Whether the World keeps this object when a scene is loaded alone. Applies to root objects.
    bool keepAcrossScenes = false;

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Object() = default;
    void SetActiveInHierarchy(bool a_active);
    void OnParentChanged();

    static inline uint64_t s_layerChanges = 0;

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    /// False while a copy or a load is still setting fields: hooks wait until the whole tree is ready.
    bool m_ready = false;
    size_t m_index = 0;
};

template <class T>
T* Component::Get() const
{
    return m_object->Get<T>();
}

} // namespace engine

namespace engine
{

template <class T>
T* ResolveRef(Object* a_target, const SourceLocation& a_where)
{
    if (!a_target)
        throw ContentError(a_where, "this path leads to no object");
    if constexpr (std::is_same_v<T, Object>)
        return a_target;
    else
    {
        T* found = a_target->Get<T>();
        if (!found)
            throw ContentError(a_where, "object \"" + a_target->name + "\" has no component of the wanted class");
        return found;
    }
}

} // namespace engine
