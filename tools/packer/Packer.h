#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packer
{

/// The files of one packing: where the bundles went, or why there are none.
struct PackResult
{
    /// "file:line: message", one per fault, in the order of the source files. Nothing is written when there is any.
    std::vector<std::string> errors;
    /// Every file written (bundles, manifest, resources), for the log.
    std::vector<std::filesystem::path> written;
    /// The manifest's bundles: name and hash.
    std::vector<std::pair<std::string, std::string>> bundles;

    bool Ok() const { return errors.empty(); }
};

/// Checks the content sources under a_source (see content/README.md for their layout) and, if they are sound, writes
///     a_output/AssetBundles/<version>/Android/<bundle>   one zip archive per bundle
///     a_output/AssetBundles/<version>/Android/Android    the manifest: each bundle's name and hash
///     a_output/resources.bundle                          the built-in resources and the scenes
/// The classes that content names must be registered first (RegisterContentClasses). A file whose bytes would not
/// change is left alone. Needs no display.
PackResult Pack(const std::filesystem::path& a_source, const std::filesystem::path& a_output);

} // namespace packer
