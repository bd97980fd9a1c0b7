#pragma once

#include <filesystem>

namespace httplib
{
class Server;
}

namespace backend
{

/// The web API's answers: the start-up version check so far. A version is accepted when the content server holds
/// bundles for it.
void AddWebApi(httplib::Server& a_server, const std::filesystem::path& a_contentDir, bool a_refuseEveryVersion);

} // namespace backend
