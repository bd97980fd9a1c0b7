#pragma once

#include "engine/scene/Ref.h"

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

} // namespace morvale
