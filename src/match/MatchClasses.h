#pragma once

namespace morvale
{

/// Registers the card view, the card-family art, the avatar assets and the touch input with their enumerations, for
/// content.
void RegisterMatchClasses();

} // namespace morvale
