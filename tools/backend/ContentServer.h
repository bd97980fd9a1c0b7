#pragma once

#include <filesystem>
#include <string>

namespace httplib
{
class Server;
}

namespace backend
{

/// Serves the packed bundles under /AssetBundles/. Nothing outside that folder can be reached.
/// a_damagedBundle, when not empty, is served with one byte changed.
void AddContentServer(httplib::Server& a_server, const std::filesystem::path& a_contentDir,
                      const std::string& a_damagedBundle);

} // namespace backend
