#pragma once

#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Image;
class Label;
class RectTransform;

struct DropdownOption
{
    std::string text;
    std::shared_ptr<Sprite> sprite;

    static void Describe(Class<DropdownOption>& a_class);
};

/// A choice among options: the caption shows the chosen one, and a click opens a list made from an item template,
/// one copy per option. A press anywhere outside the dropdown and its list closes the list. onValueChanged fires only
/// when the chosen position changes.
class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    std::vector<DropdownOption> options;
    Ref<Label> captionText;
    Ref<Image> captionImage;
    /// The list that opens; inactive while closed.
    Ref<RectTransform> list;
    /// Inside the list: copied once per option, then hidden itself.
    Ref<RectTransform> item;
    Ref<Label> itemText;
    Ref<Image> itemImage;
    CallbackOf<int> onValueChanged;

    int Value() const { return m_value; }
    void SetValue(int a_value);
    /// Shows the chosen option without notifying (after options change).
    void RefreshShownValue();
    bool IsShown() const { return m_shown; }
    void Show();
    void Hide();
    /// The list's copies of the item, in option order, while shown.
    const std::vector<Ref<Object>>& Items() const { return m_items; }

    void OnPointerClick(PointerEventData& a_event) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Class<Dropdown>& a_class);

    /// Chooses an option and closes the list (the items call it).
    void Choose(int a_index);

private:
    void PressedSomewhere(Object* a_hit);

    int m_value = 0;
    bool m_shown = false;
    std::vector<Ref<Object>> m_items;
};

/// Added to each copied item of an open dropdown list: a click chooses its option.
class DropdownItem : public Component, public IPointerClickHandler
{
public:
    Ref<Dropdown> owner;
    int index = 0;

    void OnPointerClick(PointerEventData& a_event) override;
};

} // namespace engine
