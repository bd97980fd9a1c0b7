/*
 * Keeps a registry of panels by name beside a list of the displayed ones, and moves panels between
 * loaded, shown, hidden and destroyed. Loading builds an object from a template, registers it
 * under its name and only then runs the panel's load hook. Showing and hiding call the panel's own
 * hooks when its state changes, then update the list. Unloading hides a displayed panel first and
 * takes it out of the list before its object is destroyed.
 */
#include "core/ui/UIManager.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/log/Logger.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace morvale
{

namespace
{

void Warn(const std::string& a_message)
{
    Logger::LogWarning(a_message, "Core", "ff7500ff");
}

} // namespace

void UIManager::LoadPanel(const std::string& a_name)
{
    if (m_loadedPanelDict.contains(a_name))
    {
        Warn(a_name + " is already loaded");
        return;
    }
    AssetLoader* loader = Core::Instance().assetLoader.get();
    const std::shared_ptr<engine::Template> panelTemplate =
        loader ? loader->GetAssetFromBundle<engine::Template>(a_name, "scenes") : nullptr;
    if (!panelTemplate)
        return;
    engine::Object& object = engine::World::Get().Build(panelTemplate->data, loader->Assets());
    // RegisterPanel takes its key from the object's name, so the name must be set before that
    // call.
    object.name = a_name;
    UIPanel* panel = object.Get<UIPanel>();
    if (!panel)
    {
        // Destroyed before the throw, so that an object without a panel does not stay in the
        // world.
        object.Destroy();
        throw std::runtime_error("Template " + a_name + " has no panel");
    }
    RegisterPanel(*panel);
    // Runs after registration, so a load hook can already find its own panel by name.
    panel->OnLoad();
}

void UIManager::RegisterPanel(UIPanel& a_panel)
{
    // A second panel with the same object name replaces the first entry.
    m_loadedPanelDict[a_panel.GetObject().name] = &a_panel;
}

void UIManager::UnloadPanel(const std::string& a_name)
{
    const auto found = m_loadedPanelDict.find(a_name);
    if (found == m_loadedPanelDict.end() || !found->second)
    {
        Warn("No Panel named " + a_name + " found !");
        return;
    }
    UIPanel& panel = *found->second;
    if (panel.isPermanent)
    {
        Warn("You can't unload a Permanent Panel");
        return;
    }
    // Hiding comes first, since OnHide is where the panel gives up its event and input
    // registrations.
    if (panel.isDisplay())
        panel.OnHide();
    panel.OnUnload();
    ForgetDisplayed(&panel);
    panel.GetObject().Destroy();
    m_loadedPanelDict.erase(found);
}

void UIManager::UnloadAllPanelsExcept(const std::vector<std::string>& a_names)
{
    // Erasing inside the range loop would invalidate its iterator, so names are gathered here and
    // erased afterwards.
    std::vector<std::string> marked;
    for (auto& [name, reference] : m_loadedPanelDict)
    {
        if (std::find(a_names.begin(), a_names.end(), name) != a_names.end())
            continue;
        UIPanel* panel = reference.Get();
        // An entry whose panel is gone or already being destroyed is only dropped from the
        // registry; no hook is called on it.
        if (!panel || panel->GetObject().IsDestroying())
        {
            marked.push_back(name);
            continue;
        }
        if (panel->isPermanent)
            continue;
        if (panel->isDisplay())
            panel->OnHide();
        ForgetDisplayed(panel);
        panel->GetObject().Destroy();
        marked.push_back(name);
    }
    for (const std::string& name : marked)
        m_loadedPanelDict.erase(name);
}

void UIManager::UnloadAllPanels()
{
    for (auto& [name, reference] : m_loadedPanelDict)
        if (UIPanel* panel = reference.Get(); panel && !panel->isPermanent)
        {
            if (panel->isDisplay())
                panel->OnHide();
            ForgetDisplayed(panel);
            panel->GetObject().Destroy();
        }
    m_loadedPanelDict.clear();
}

UIPanel* UIManager::DisplayPanel(const std::string& a_name)
{
    const auto found = m_loadedPanelDict.find(a_name);
    if (found == m_loadedPanelDict.end() || !found->second)
    {
        Warn("No Panel named " + a_name + " found !");
        return nullptr;
    }
    DisplayPanel(found->second.Get());
    return found->second.Get();
}

void UIManager::DisplayPanel(UIPanel* a_panel)
{
    if (!a_panel)
        return;
    // OnDisplay is skipped for a panel already shown, so its events are not registered twice, but
    // the list still gains an entry with each call.
    if (!a_panel->isDisplay())
        a_panel->OnDisplay();
    m_displayedPanel.emplace_back(a_panel);
}

void UIManager::HidePanel(const std::string& a_name)
{
    const auto found = m_loadedPanelDict.find(a_name);
    if (found == m_loadedPanelDict.end() || !found->second)
    {
        Warn("No Panel named " + a_name + " found !");
        return;
    }
    HidePanel(found->second.Get());
}

void UIManager::HidePanel(UIPanel* a_panel)
{
    if (!a_panel)
        return;
    if (a_panel->isDisplay())
        a_panel->OnHide();
    // Takes out the first matching entry only; ForgetDisplayed is the one that removes them all.
    const auto entry = std::find(m_displayedPanel.begin(), m_displayedPanel.end(), a_panel);
    if (entry != m_displayedPanel.end())
        m_displayedPanel.erase(entry);
}

void UIManager::HideAllPanelExcept(const std::vector<std::string>& a_names)
{
    // The names are collected first because HidePanel runs panel hooks, which may load or unload
    // panels and so change the registry during a loop.
    std::vector<std::string> toHide;
    for (const auto& [name, reference] : m_loadedPanelDict)
        if (std::find(a_names.begin(), a_names.end(), name) == a_names.end() && reference &&
            reference->GetObject().ActiveSelf())
            toHide.push_back(name);
    for (const std::string& name : toHide)
        HidePanel(name);
}

UIPanel* UIManager::GetPanel(const std::string& a_name)
{
    const auto found = m_loadedPanelDict.find(a_name);
    if (found == m_loadedPanelDict.end() || !found->second)
    {
        Warn("No panel " + a_name + " found !");
        return nullptr;
    }
    return found->second.Get();
}

std::vector<UIPanel*> UIManager::GetDisplayedPanels() const
{
    std::vector<UIPanel*> panels;
    for (const auto& panel : m_displayedPanel)
        if (panel)
            panels.push_back(panel.Get());
    return panels;
}

void UIManager::DisplayAdminObjs(bool a_value)
{
    // Reaches hidden panels too; OnDisplay sets the state again from the player's rights when one
    // is shown.
    for (const auto& [name, panel] : m_loadedPanelDict)
        if (panel)
            panel->DisplayAdminObjs(a_value);
}

// Entries whose reference has become empty are swept out in the same pass.
void UIManager::ForgetDisplayed(UIPanel* a_panel)
{
    // An unloaded panel leaves the displayed list too, every entry of it.
    std::erase_if(m_displayedPanel,
                  [a_panel](const engine::Ref<UIPanel>& a_entry) { return !a_entry || a_entry.Get() == a_panel; });
}

} // namespace morvale
