/*
 * Keeps a map from match guid to line, in which the map holds references and the container's
 * hierarchy holds the objects. Set makes or refreshes a line; Delete and Clear destroy the objects
 * and drop their entries together, so that no guid stays listed for a line that was let go.
 */
#include "menus/mainmenu/MatchLineList.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "menus/mainmenu/MainMenuMatchItem.h"

namespace morvale
{

MainMenuMatchItem& MatchLineList::Set(const engine::Ref<MainMenuMatchItem>& a_template,
                                      const engine::Ref<engine::Object>& a_container, EPlacement a_placement,
                                      const std::string& a_name, const std::string& a_type, int32_t a_maxPlayers,
                                      uint32_t a_secondsLeft, const std::string& a_guid)
{
    engine::Object& container = *a_container;
    MainMenuMatchItem* line = Find(a_guid);
    // Also taken when the guid has an entry whose line no longer exists; the new reference then
    // replaces the old one.
    if (!line)
    {
        engine::Object& copy = engine::World::Get().Copy(a_template->GetObject(), &container);
        line = copy.Get<MainMenuMatchItem>();
        m_lines[a_guid] = engine::Ref<MainMenuMatchItem>(line);
    }
    line->SetData(a_name, a_type, a_maxPlayers, a_secondsLeft, a_guid);

    engine::Transform& transform = line->GetTransform();
    transform.SetParent(&container.GetTransform());
    transform.SetLocalScale({1, 1, 1});
    line->GetObject().SetActive(true);
    if (a_placement == EPlacement::BeforeLast)
    {
        // Moving to the end first makes the index the child count less one, wherever the line
        // stood. With four children it goes to 3, then to 2, and the footer is last again at 3. An
        // only child stays at 0.
        transform.SetAsLastSibling();
        if (const size_t last = transform.SiblingIndex(); last > 0)
            transform.SetSiblingIndex(last - 1);
    }
    return *line;
}

void MatchLineList::Delete(const std::string& a_guid)
{
    const auto found = m_lines.find(a_guid);
    if (found == m_lines.end())
        return;
    if (MainMenuMatchItem* line = found->second.Get())
        line->GetObject().Destroy();
    m_lines.erase(found);
}

void MatchLineList::Clear()
{
    for (auto& [guid, line] : m_lines)
        if (line)
            line->GetObject().Destroy();
    m_lines.clear();
}

std::vector<std::string> MatchLineList::Guids() const
{
    // A copy, so that a caller can delete lines while walking it, as ShowMatchList does.
    std::vector<std::string> guids;
    guids.reserve(m_lines.size());
    for (const auto& [guid, line] : m_lines)
        guids.push_back(guid);
    return guids;
}

MainMenuMatchItem* MatchLineList::Find(const std::string& a_guid) const
{
    const auto found = m_lines.find(a_guid);
    return found == m_lines.end() ? nullptr : found->second.Get();
}

} // namespace morvale
