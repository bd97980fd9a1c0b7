#pragma once

#include "engine/scene/Ref.h"
#include "protocol/records/HomeMessages.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class Object;
class Transform;
} // namespace engine

namespace morvale
{

class MainMenuMatchItem;

/// The lines of a match list by match guid, made from a line template under a container. The main menu and the
/// faction list keep theirs in one of these.
class MatchLineList
{
public:
    /// Where a new or updated line goes among the container's children.
    enum class EPlacement
    {
        /// Where it is.
        Keep,
        /// Just before the container's last child (the main menu keeps a footer there).
        BeforeLast,
    };

    /// The line of a_guid, made from a_template on first use, filled with `MainMenuMatchItem::SetData`, parented to
    /// a_container at scale 1 and activated. Throws `engine::MissingReference` without a template or a container.
    MainMenuMatchItem& Set(const engine::Ref<MainMenuMatchItem>& a_template,
                           const engine::Ref<engine::Object>& a_container, EPlacement a_placement,
                           const std::string& a_name, const std::string& a_type, int32_t a_maxPlayers,
                           uint32_t a_secondsLeft, const std::string& a_guid);
    /// Destroys the line of a_guid; an unknown guid changes nothing.
    void Delete(const std::string& a_guid);
    void Clear();

    /// The guids listed, in guid order.
    std::vector<std::string> Guids() const;
    /// The line of a_guid, or null.
    MainMenuMatchItem* Find(const std::string& a_guid) const;
    const std::map<std::string, engine::Ref<MainMenuMatchItem>>& Lines() const { return m_lines; }

private:
    std::map<std::string, engine::Ref<MainMenuMatchItem>> m_lines;
};

/// Makes a_panel's match list that of a match-list answer: each listed match gets its line, made or updated with its
/// player count, in the answer's order; every line whose match is no longer listed goes. a_panel is a panel with
/// `SetServerToList`, `DeleteServerFromList` and `MatchList`: the main menu's or the faction list's.
template <class Panel>
void ShowMatchList(Panel& a_panel, const std::vector<stc_MatchList::MatchInfo>& a_matches)
{
    std::vector<std::string> gone = a_panel.MatchList().Guids();
    for (const stc_MatchList::MatchInfo& match : a_matches)
    {
        auto& line =
            a_panel.SetServerToList(match.title, match.map, match.maxPlayerCount, match.remainingTime, match.guid);
        line.SetPlayerCount(match.playerCount);
        gone.erase(std::remove(gone.begin(), gone.end(), match.guid), gone.end());
    }
    for (const std::string& guid : gone)
        a_panel.DeleteServerFromList(guid);
}

} // namespace morvale
