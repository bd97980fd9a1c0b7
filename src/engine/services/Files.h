#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// File operations shared by the stores of this folder: whole-file reads, and writes that a crash cannot leave half
// done.
namespace engine::files
{

/// The whole file, or nullopt when it does not exist. Any other failure throws std::runtime_error with path and reason.
std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& a_path);

/// Replaces a_path with a_bytes so that a crash at any moment leaves either the old or the new content: the bytes go
/// to a temporary file in the same folder, which is synced, renamed over a_path, and the folder synced too.
/// The file gets a_mode (0600 by default: owner only). Throws std::runtime_error with path and reason; on failure the
/// old file is untouched and no temporary file is left behind.
void WriteAtomically(const std::filesystem::path& a_path, std::span<const uint8_t> a_bytes, unsigned a_mode = 0600);
void WriteAtomically(const std::filesystem::path& a_path, std::string_view a_text, unsigned a_mode = 0600);

/// Moves a file that cannot be used out of the way, to "<name>.broken-<UTC time>", and returns where it went.
/// Throws std::runtime_error if it cannot be moved, so that nobody overwrites it.
std::filesystem::path SetAside(const std::filesystem::path& a_path);

/// Removes a_path if it exists. Throws std::runtime_error with path and reason if it exists and cannot be removed.
void Remove(const std::filesystem::path& a_path);

/// "<what> <path>: <reason of errno>", for the messages of the errors above.
std::string Describe(std::string_view a_what, const std::filesystem::path& a_path, int a_errno);

} // namespace engine::files
