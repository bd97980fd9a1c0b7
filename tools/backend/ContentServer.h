#pragma once

#include <filesystem>

namespace httplib
{
class Server;
}

namespace backend
{

/// Serves the packed bundles under /AssetBundles/. Nothing outside that folder can be reached.
void AddContentServer(httplib::Server& a_server, const std::filesystem::path& a_contentDir);

} // namespace backend
