#pragma once

#include <string>
#include <string_view>

namespace engine::web
{

/// Where a page or one of its pictures comes from.
enum class EUrlKind : uint8_t
{
    /// A file of this machine: "file://" followed by a path, or a plain path.
    File,
    /// http or https.
    Remote,
    /// Anything else (data:, javascript:, mailto:, ...): never fetched.
    Other,
};

EUrlKind KindOf(std::string_view a_url);

/// The address of a_reference as written in a page whose own address is a_base. An absolute reference stays as it is;
/// a relative one resolves against the base's folder ("../" climbs, never above the root), and one starting with "/"
/// against the base's host (remote) or the root (file). Query and fragment of the base are dropped.
std::string Resolve(std::string_view a_base, std::string_view a_reference);

/// Whether a page loaded from a_page may fetch a_reference (already resolved). A remote page may not read this
/// machine's files; no page may fetch an address that is neither a file nor http(s).
bool MayFetch(std::string_view a_page, std::string_view a_reference);

/// The path of a file address: "file://" taken off and "%xx" escapes decoded. A plain path is returned as it is.
std::string FilePath(std::string_view a_url);

/// Every space of a_text as "%20", as addresses want them.
std::string EscapeSpaces(std::string_view a_text);

} // namespace engine::web
