#pragma once

#include "core/ui/UIPanel.h"
#include "engine/scene/Ref.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvale
{

/// Creates panels from their templates by name, keeps them in a registry by name, displays, hides and unloads them.
class UIManager
{
public:
    void LoadPanel(const std::string& a_name);
    void RegisterPanel(UIPanel& a_panel);
    void UnloadPanel(const std::string& a_name);
    void UnloadAllPanelsExcept(const std::vector<std::string>& a_names);
    void UnloadAllPanels();

    UIPanel* DisplayPanel(const std::string& a_name);
    void DisplayPanel(UIPanel* a_panel);
    void HidePanel(const std::string& a_name);
    void HidePanel(UIPanel* a_panel);
    void HideAllPanelExcept(const std::vector<std::string>& a_names);

    UIPanel* GetPanel(const std::string& a_name);
    /// None when the name is not registered; a registered panel of another class is a failure.
    template <class T>
    T* GetPanel(const std::string& a_name)
    {
        UIPanel* panel = GetPanel(a_name);
        if (!panel)
            return nullptr;
        T* typed = dynamic_cast<T*>(panel);
        if (!typed)
            throw std::logic_error("Panel " + a_name + " is a " + panel->UIPanelName());
        return typed;
    }

    std::vector<UIPanel*> GetDisplayedPanels() const;
    void DisplayAdminObjs(bool a_value);
    bool IsLoaded(const std::string& a_name) const { return m_loadedPanelDict.contains(a_name); }

private:
    std::map<std::string, engine::Ref<UIPanel>> m_loadedPanelDict;
    std::vector<engine::Ref<UIPanel>> m_displayedPanel;

    void ForgetDisplayed(UIPanel* a_panel);
};

} // namespace morvale
