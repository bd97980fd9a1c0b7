#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Lowercase hex of the 32-byte BLAKE2b hash of a_bytes: how the manifest names a bundle's content.
std::string HashHex(std::span<const uint8_t> a_bytes);

/// Downloaded bundles kept on disk between runs. A copy is trusted only if its bytes still hash to what the manifest
/// says. Files are named after the hash, never after the bundle, so no name from a manifest can point outside the
/// folder.
class BundleCache
{
public:
    /// Creates a_folder if needed; throws std::runtime_error if it cannot.
    explicit BundleCache(std::filesystem::path a_folder);

    /// The cached bytes of a bundle, or nullopt if they are not here. A copy whose bytes no longer match is deleted,
    /// so that it is fetched again. Throws std::invalid_argument if a_hash is not 64 hex digits.
    std::optional<std::vector<uint8_t>> Find(std::string_view a_name, std::string_view a_hash) const;

    /// Keeps a bundle, replacing the file atomically. Throws std::invalid_argument if the bytes do not hash to a_hash,
    /// and std::runtime_error if they cannot be written.
    void Store(std::string_view a_name, std::string_view a_hash, std::span<const uint8_t> a_bytes) const;

    std::filesystem::path PathOf(std::string_view a_hash) const;

private:
    std::filesystem::path m_folder;
};

} // namespace engine
