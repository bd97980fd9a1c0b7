#pragma once

namespace morvale
{

/// Registers the lobby's panel, boxes, lines and cards.
void RegisterLobbyClasses();

} // namespace morvale
