#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class RectTransform;
}

namespace morvale
{

/// One tab of a tab bar. Selected, its face moves under the group's parent for selected faces (so that it draws above
/// its neighbours) and its highlight and content show; unselected, the face goes back where it was.
class Tab : public engine::Component
{
public:
    /// The tab's face.
    engine::Ref<engine::RectTransform> frontObject;
    /// Optional.
    engine::Ref<engine::Object> highlightObject;
    engine::Ref<engine::Object> tabContent;

    void Select(bool a_selected, engine::Transform* a_selectedParent);
    /// Selects this tab in the nearest tab group above it; bound to the tab's button.
    void SelectInGroup();

    static void Describe(engine::Class<Tab>& a_class);

private:
    engine::Ref<engine::Transform> m_unselectedTrsf;
    engine::Vec2 m_savedAnchorMin{};
    engine::Vec2 m_savedAnchorMax{};
    /// The face's edges under its own parent, restored with the anchors.
    engine::Vec2 m_savedOffsetMin{};
    engine::Vec2 m_savedOffsetMax{};
    bool m_isInit = false;
};

/// Keeps at most one of its tabs selected.
class TabGroup : public engine::Component
{
public:
    /// Selected at the first frame when nothing is selected yet.
    engine::Ref<Tab> defaultTab;
    /// Parent of the selected tab's face.
    engine::Ref<engine::Transform> selectedTrsf;

    Tab* CurrentTab() const { return m_currentTab.Get(); }
    /// Unselects the current tab, then selects a_tab unless it is null: selecting the selected tab reselects it.
    void SelectTab(Tab* a_tab);

    void Start() override;

    static void Describe(engine::Class<TabGroup>& a_class);

private:
    engine::Ref<Tab> m_currentTab;
};

/// Shows one tab object at a time, and switches the current mode to the state named after it ("ShopTab" ->
/// "ShopTabState").
class TabGestion : public engine::Component
{
public:
    /// The visible tab object; set in the scene.
    engine::Ref<engine::Object> currentTab;

    static constexpr const char* STATE_SUFFIX = "State";

    /// The same object again does nothing.
    void OnTabChange(engine::Object* a_tab);
    /// OnTabChange with the object at that path below this one; bound to the tab buttons.
    void OnTabChangeByPath(std::string a_path);

    static void Describe(engine::Class<TabGestion>& a_class);
};

} // namespace morvale
