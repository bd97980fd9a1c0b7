#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace backend
{

/// The whole text of a file of the state folder; none when it does not exist. Throws when it exists but cannot be
/// read.
std::optional<std::string> ReadStateFile(const std::filesystem::path& a_file);

/// Replaces a file of the state folder by a new text: written whole to a file beside it, then renamed over the old
/// one, so that a crash leaves either the old file or the new one and never a part of either. Throws on failure.
void WriteStateFile(const std::filesystem::path& a_file, const std::string& a_text);

} // namespace backend
