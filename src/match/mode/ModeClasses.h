#pragma once

namespace morvale
{

/// Registers the match mode, its states and its quit menu.
void RegisterModeClasses();

} // namespace morvale
