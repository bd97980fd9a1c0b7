#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// The way into the faction screens from another panel's buttons: the faction match list, or the local chat.
class FactionLink : public engine::Component
{
public:
    static constexpr const char* FACTION_STATE = "PokemapTabState";
    static constexpr const char* CHAT_PANEL = "QGPanel";

    /// Changes the current mode's state to the faction match list.
    void OpenFactions();
    void OpenChat();

    static void Describe(engine::Class<FactionLink>& a_class);
};

} // namespace morvale
