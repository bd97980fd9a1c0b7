#pragma once

namespace morvale
{

/// Registers the touch-input component, for content.
void RegisterInputClasses();

} // namespace morvale
