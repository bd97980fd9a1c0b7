/*
 * Keeps each bundle in one folder as "<64 hex digits>.bundle" and compares content with hash both
 * when storing and when finding. Find and Store begin with PathOf, so a malformed hash throws
 * before any file is touched.
 */
#include "engine/services/BundleCache.h"

#include "engine/services/Bundle.h"
#include "engine/services/Files.h"

#include <sodium.h>

#include <stdexcept>

namespace engine
{

namespace
{

constexpr size_t HASH_BYTES = 32;

// Turns "AB..." and "ab..." into one spelling, so that both lead to the same file and compare
// equal to the output of HashHex.
std::string Normalised(std::string_view a_hash)
{
    if (!Manifest::IsHash(a_hash))
        throw std::invalid_argument("Not a bundle hash: \"" + std::string(a_hash.substr(0, 80)) + "\"");
    std::string hash(a_hash);
    for (char& c : hash)
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
    return hash;
}

} // namespace

std::string HashHex(std::span<const uint8_t> a_bytes)
{
    // Returns 1 when libsodium is already running, so repeated calls are fine and only a negative
    // result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("Cannot start libsodium");
    uint8_t hash[HASH_BYTES];
    crypto_generichash(hash, sizeof hash, a_bytes.data(), a_bytes.size(), nullptr, 0);
    // Two digits for each of the 32 bytes and a closing null: 65.
    char hex[HASH_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

BundleCache::BundleCache(std::filesystem::path a_folder) : m_folder(std::move(a_folder))
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error)
        throw std::runtime_error("Cannot create the folder " + m_folder.string() + ": " + error.message());
}

std::filesystem::path BundleCache::PathOf(std::string_view a_hash) const
{
    return m_folder / (Normalised(a_hash) + ".bundle");
}

std::optional<std::vector<uint8_t>> BundleCache::Find(std::string_view, std::string_view a_hash) const
{
    const std::filesystem::path path = PathOf(a_hash);
    std::optional<std::vector<uint8_t>> bytes;
    try
    {
        bytes = files::Read(path);
    }
    catch (const std::runtime_error&)
    {
        // Unreadable counts as damaged: it is fetched again and replaced.
    }
    // A missing or unreadable file leaves bytes empty and falls through to the removal, which
    // accepts a file that is not there.
    if (bytes && HashHex(*bytes) == Normalised(a_hash))
        return bytes;
    try
    {
        files::Remove(path);
    }
    catch (const std::runtime_error&)
    {
        // Store() replaces it atomically all the same.
    }
    return std::nullopt;
}

void BundleCache::Store(std::string_view a_name, std::string_view a_hash, std::span<const uint8_t> a_bytes) const
{
    const std::filesystem::path path = PathOf(a_hash);
    if (HashHex(a_bytes) != Normalised(a_hash))
        throw std::invalid_argument("The bundle " + std::string(a_name) + " does not match its hash");
    files::WriteAtomically(path, a_bytes, 0644);
}

} // namespace engine
