#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine
{
class Label;
class Transform;
} // namespace engine

namespace morvale
{

class LobbyPlayerLine;
struct TeamInfo;

/// One team's box in the lobby: its name and a line per player, the local player in the fixed self line. Lines are
/// copied from the template as the team grows and are only hidden, never destroyed, when it shrinks.
class LobbyTeamBox : public engine::Component
{
public:
    engine::Ref<engine::Label> teamTitle;
    engine::Ref<LobbyPlayerLine> lineTemplate;
    engine::Ref<engine::Transform> lineContainerTrsf;
    /// Only in the local team's box.
    engine::Ref<LobbyPlayerLine> selfPlayerLine;
    std::vector<engine::Ref<LobbyPlayerLine>> lines;

    void UpdateTeam(const TeamInfo& a_teamInfo);

    static void Describe(engine::Class<LobbyTeamBox>& a_class);
};

} // namespace morvale
