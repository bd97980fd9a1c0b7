// Content as it comes from the content server: the manifest bundle, and a bundle loaded into the asset database,
// whose every text, template and scene is then asked for. The first byte says which; the rest is the file.
// A file that is not valid content must be refused with an exception, never read out of bounds.
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetKinds.h"
#include "engine/scene/Template.h"
#include "engine/services/Bundle.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_data, size_t a_size)
{
    if (a_size < 1)
        return 0;
    std::vector<uint8_t> bytes(a_data + 1, a_data + a_size);
    try
    {
        if (a_data[0] % 2 == 0)
        {
            const engine::Manifest manifest = engine::Manifest::Parse(std::move(bytes));
            // What it accepted it can write, and reads back the same.
            if (engine::Manifest::Parse(manifest.Write()).bundles != manifest.bundles)
                std::abort();
            for (const engine::Manifest::Entry& entry : manifest.bundles)
                if (!engine::Manifest::IsSafeName(entry.name) || !engine::Manifest::IsHash(entry.hash))
                    std::abort();
            return 0;
        }
        // The entries by kind, as the database will see them.
        std::vector<std::pair<engine::EAssetKind, std::string>> entries;
        const engine::Bundle probe = engine::Bundle::Open(bytes);
        for (const std::string& entry : probe.Names())
            if (auto parsed = engine::ParseEntryName(entry))
                entries.push_back(std::move(*parsed));
        engine::AssetDatabase database(256);
        database.AddBundle("fuzzed", std::move(bytes));
        for (const auto& [kind, name] : entries)
        {
            try
            {
                // Pictures and sounds are left to their decoders' libraries.
                if (kind == engine::EAssetKind::Text)
                    database.Find<engine::TextAsset>(name);
                else if (kind == engine::EAssetKind::Template)
                    database.Find<engine::Template>(name);
                else if (kind == engine::EAssetKind::Scene)
                    database.FindScene(name);
            }
            catch (const std::exception&)
            {
                // One damaged entry; the others are still asked for.
            }
        }
    }
    catch (const std::exception&)
    {
        // Refused, as it should be.
    }
    return 0;
}
