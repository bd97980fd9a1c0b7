/*
 * Keeps an object's active state and component list in step with its place in the transform tree.
 * An object is active in the hierarchy when its own flag is set and its parent, if it has one, is
 * active there too. SetActive and OnParentChanged work out that value, and SetActiveInHierarchy
 * carries it down to the children. The World is told of a change only once m_ready is set.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

namespace engine
{

Object::~Object() = default;

Object* Object::Parent() const
{
    Transform* parent = m_transform ? m_transform->Parent() : nullptr;
    return parent ? &parent->GetObject() : nullptr;
}

void Object::SetActive(bool a_active)
{
    if (m_activeSelf == a_active)
        return;
    m_activeSelf = a_active;
    const Object* parent = Parent();
    SetActiveInHierarchy(a_active && (!parent || parent->m_activeInHierarchy));
}

void Object::SetActiveInHierarchy(bool a_active)
{
    // Stops the walk where nothing changes: switching on a child under an inactive parent gives
    // true && false, still false, so no hook runs.
    if (m_activeInHierarchy == a_active)
        return;
    m_activeInHierarchy = a_active;
    if (m_ready)
    {
        World& world = World::Get();
        if (a_active)
            world.Awaken(*this);
        else
        {
            // This object's components are disabled first, then their routines stopped, and only
            // then are the children visited.
            for (const auto& component : m_components)
                if (component->m_awoken && component->m_enabled)
                    world.OnComponentDisabled(*component);
            for (const auto& component : m_components)
                world.StopRoutines(*component);
        }
    }
    for (Transform* child : m_transform->Children())
    {
        Object& childObject = child->GetObject();
        // A child switched off by itself stays inactive when its parent comes back.
        childObject.SetActiveInHierarchy(a_active && childObject.m_activeSelf);
    }
}

void Object::OnParentChanged()
{
    const Object* parent = Parent();
    World::Get().Attach(*this, const_cast<Object*>(parent));
    SetActiveInHierarchy(m_activeSelf && (!parent || parent->m_activeInHierarchy));
}

void Object::Destroy()
{
    World::Get().MarkForDestruction(*this);
}

Component* Object::GetByClass(std::string_view a_className) const
{
    const ClassInfo* wanted = ClassRegistry::Find(a_className);
    if (!wanted)
        return nullptr;
    for (const auto& component : m_components)
        if (component->m_class && component->m_class->IsA(*wanted))
            return component.get();
    return nullptr;
}

Component& Object::AddComponent(std::unique_ptr<Component> a_component)
{
    Component& component = *a_component;
    component.m_object = this;
    // typeid on the reference yields the dynamic type, so a component passed as a base pointer
    // still gets its own class.
    component.m_class = &ClassRegistry::Of(typeid(component));
    if (auto* transform = dynamic_cast<Transform*>(&component))
    {
        // A more specific transform (an anchored rectangle) takes the place of the plain one.
        if (m_transform)
            throw std::logic_error("Object \"" + name + "\" already has a transform");
        m_transform = transform;
        // The transform goes to the front, and components added before it now receive the pointer
        // they lacked.
        m_components.insert(m_components.begin(), std::move(a_component));
        for (const auto& other : m_components)
            other->m_transform = transform;
    }
    else
    {
        component.m_transform = m_transform;
        m_components.push_back(std::move(a_component));
    }
    // On an object that is inactive or not ready the component is only stored.
    if (m_ready && m_activeInHierarchy)
        World::Get().Awaken(*this);
    return component;
}

void Object::SendMessage(std::string_view a_operation, const MessageArg& a_argument)
{
    // Copy the list: an operation may add components.
    std::vector<Component*> receivers;
    for (const auto& component : m_components)
        receivers.push_back(component.get());
    for (Component* component : receivers)
        if (const OperationInfo* operation = component->m_class->FindOperation(a_operation))
            operation->call(component, a_argument);
}

Object* Object::Find(std::string_view a_path) const
{
    Transform* found = m_transform->Find(a_path);
    return found ? &found->GetObject() : nullptr;
}

} // namespace engine
