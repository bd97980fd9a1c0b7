#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A bundle or a manifest that cannot be read: garbage, cut short, or breaking a rule of its format.
class BundleError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A set of named assets in one zip archive, read straight from memory: nothing is unpacked to disk.
/// Not for use from two threads at once.
class Bundle
{
public:
    /// Throws BundleError if a_bytes is not a readable zip archive.
    static Bundle Open(std::vector<uint8_t> a_bytes);

    Bundle(Bundle&&) noexcept;
    Bundle& operator=(Bundle&&) noexcept;
    ~Bundle();

    /// The entries' names, folders left out, in the archive's order.
    const std::vector<std::string>& Names() const;
    /// nullopt if there is no such entry. Throws BundleError if the entry is there but damaged.
    std::optional<std::vector<uint8_t>> Read(std::string_view a_name) const;

private:
    struct Archive;
    explicit Bundle(std::unique_ptr<Archive> a_archive);

    std::unique_ptr<Archive> m_archive;
};

/// The list of bundles that make up the content, and the hash each must have. Shipped as a bundle holding one entry,
/// manifest.json: { "bundles": [ { "name": "scenes", "hash": "<64 hex digits>" }, ... ] }.
struct Manifest
{
    static constexpr std::string_view ENTRY_NAME = "manifest.json";

    struct Entry
    {
        std::string name;
        /// Lowercase hex of the bundle file's hash (see HashHex).
        std::string hash;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> bundles;

    /// Reads a manifest bundle. Throws BundleError if it is malformed, or if a name could reach outside a folder
    /// (see IsSafeName), a hash is not 64 hex digits, or a name comes twice.
    static Manifest Parse(std::vector<uint8_t> a_bytes);
    /// The manifest bundle. Throws BundleError on the same faults that Parse refuses.
    std::vector<uint8_t> Write() const;

    /// A relative path of non-empty segments split by "/", with no "." or "..", backslash or control character.
    static bool IsSafeName(std::string_view a_name);
    /// 64 hex digits, either case.
    static bool IsHash(std::string_view a_hash);
};

} // namespace engine
