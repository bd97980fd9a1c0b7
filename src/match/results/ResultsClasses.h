#pragma once

namespace morvale
{

/// Registers the results screen and its boxes.
void RegisterResultsClasses();

} // namespace morvale
