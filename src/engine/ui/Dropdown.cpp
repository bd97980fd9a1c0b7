#include "engine/ui/Dropdown.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace engine
{

namespace
{

/// The path from a_ancestor down to a_descendant ("Icon/Label"), or nothing when it is not below it.
std::optional<std::string> PathBelow(const Object& a_ancestor, const Object& a_descendant)
{
    std::string path;
    for (const Object* object = &a_descendant; object; object = object->Parent())
    {
        if (object == &a_ancestor)
            return path;
        if (!path.empty())
            path.insert(0, "/");
        path.insert(0, object->name);
    }
    return std::nullopt;
}

template <class T>
T* Counterpart(const Object& a_template, const Ref<T>& a_inTemplate, const Object& a_copy)
{
    if (!a_inTemplate)
        return nullptr;
    const auto path = PathBelow(a_template, a_inTemplate->GetObject());
    if (!path)
        return nullptr;
    Object* found = path->empty() ? const_cast<Object*>(&a_copy) : a_copy.Find(*path);
    return found ? found->Get<T>() : nullptr;
}

} // namespace

void DropdownOption::Describe(Class<DropdownOption>& a_class)
{
    a_class.Field("text", &DropdownOption::text).Field("sprite", &DropdownOption::sprite);
}

void Dropdown::Describe(Class<Dropdown>& a_class)
{
    a_class.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::m_value)
        .Field("captionText", &Dropdown::captionText)
        .Field("captionImage", &Dropdown::captionImage)
        .Field("list", &Dropdown::list)
        .Field("item", &Dropdown::item)
        .Field("itemText", &Dropdown::itemText)
        .Field("itemImage", &Dropdown::itemImage)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Operation("SetValue", &Dropdown::SetValue)
        .Operation("Show", &Dropdown::Show)
        .Operation("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int a_value)
{
    const int clamped = options.empty() ? 0 : std::clamp(a_value, 0, static_cast<int>(options.size()) - 1);
    if (clamped == m_value)
        return;
    m_value = clamped;
    RefreshShownValue();
    onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue()
{
    const DropdownOption* chosen = m_value >= 0 && static_cast<size_t>(m_value) < options.size()
                                       ? &options[static_cast<size_t>(m_value)]
                                       : nullptr;
    if (Label* caption = captionText.Get())
        caption->SetText(chosen ? chosen->text : std::string{});
    if (Image* image = captionImage.Get())
    {
        image->sprite = chosen ? chosen->sprite : nullptr;
        image->SetEnabled(image->sprite != nullptr);
    }
}

void Dropdown::Show()
{
    if (m_shown || !list || !item || !IsInteractable())
        return;
    m_shown = true;
    list->GetObject().SetActive(true);
    Object& itemTemplate = item->GetObject();
    itemTemplate.SetActive(true);
    Object* parent = itemTemplate.Parent();
    for (size_t i = 0; i < options.size(); ++i)
    {
        Object& copy = World::Get().Copy(itemTemplate, parent);
        copy.name = itemTemplate.name + " " + std::to_string(i);
        if (Label* label = Counterpart(itemTemplate, itemText, copy))
            label->SetText(options[i].text);
        if (Image* image = Counterpart(itemTemplate, itemImage, copy))
        {
            image->sprite = options[i].sprite;
            image->SetEnabled(image->sprite != nullptr);
        }
        const int index = static_cast<int>(i);
        if (auto* toggle = copy.Get<Toggle>())
        {
            toggle->SetIsOnWithoutNotify(index == m_value);
            toggle->onValueChanged.AddListenerLambda(this,
                                                     [this, index](bool a_on)
                                                     {
                                                         if (a_on)
                                                             Choose(index);
                                                     });
        }
        else
        {
            auto& chooser = copy.Add<DropdownItem>();
            chooser.owner = this;
            chooser.index = index;
        }
        m_items.emplace_back(&copy);
    }
    itemTemplate.SetActive(false);
    if (UISystem::Exists())
        UISystem::Get().OnPress.AddLambda(this, [this](Object* a_hit) { PressedSomewhere(a_hit); });
}

void Dropdown::PressedSomewhere(Object* a_hit)
{
    // A press on the dropdown itself toggles the list by its click, and one on the list chooses an item.
    for (const Object* object = a_hit; object; object = object->Parent())
        if (object == &GetObject() || (list && object == &list->GetObject()))
            return;
    Hide();
}

void Dropdown::Hide()
{
    for (const Ref<Object>& copy : m_items)
        if (copy)
        {
            copy->SetActive(false);
            copy->Destroy();
        }
    m_items.clear();
    if (UISystem::Exists())
        UISystem::Get().OnPress.RemoveAll(this);
    if (list)
        list->GetObject().SetActive(false);
    m_shown = false;
}

void Dropdown::Choose(int a_index)
{
    SetValue(a_index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& a_event)
{
    if (!IsInteractable())
        return;
    a_event.Use();
    if (m_shown)
        Hide();
    else
        Show();
}

void Dropdown::OnEnable()
{
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    if (m_shown)
        Hide();
}

void Dropdown::OnDestroy()
{
    if (UISystem::Exists())
        UISystem::Get().OnPress.RemoveAll(this);
}

void DropdownItem::OnPointerClick(PointerEventData& a_event)
{
    a_event.Use();
    if (Dropdown* dropdown = owner.Get())
        dropdown->Choose(index);
}

} // namespace engine
