#pragma once

namespace morvale
{

/// Registers the card view, the card-family art and the avatar assets with their enumerations, for content.
void RegisterMatchClasses();

} // namespace morvale
