#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace packer
{

using BundleEntries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

/// The bytes of a bundle (a zip archive) holding these entries, sorted by name, with fixed times: the same entries
/// always give the same bytes. Entries that are already compressed (PNG) are stored, the rest deflated.
/// Throws std::runtime_error if libzip fails, or if a name comes twice.
std::vector<uint8_t> WriteBundle(BundleEntries a_entries);

} // namespace packer
