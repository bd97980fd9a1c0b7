#include "WebApi.h"

#include "HttpServer.h"

#include <charconv>

namespace backend
{

namespace
{

/// Whole decimal numbers only: a version reaches the file system as a folder name.
bool ParseVersion(const std::string& a_text, uint32_t& a_version)
{
    if (a_text.empty() || a_text.size() > 10)
        return false;
    const char* end = a_text.data() + a_text.size();
    const auto result = std::from_chars(a_text.data(), end, a_version);
    return result.ec == std::errc{} && result.ptr == end;
}

} // namespace

void AddWebApi(httplib::Server& a_server, const std::filesystem::path& a_contentDir, bool a_refuseEveryVersion)
{
    a_server.Post("/version",
                  [a_contentDir, a_refuseEveryVersion](const httplib::Request& a_request, httplib::Response& a_response)
                  {
                      uint32_t version = 0;
                      const bool known = !a_refuseEveryVersion && a_request.has_param("version") &&
                                         ParseVersion(a_request.get_param_value("version"), version) &&
                                         std::filesystem::is_directory(a_contentDir / "AssetBundles" /
                                                                       std::to_string(version) / "Android");
                      // 426: the client must be updated to a version whose content exists.
                      a_response.status = known ? 200 : 426;
                      a_response.set_content(known ? "OK" : "Update required", "text/plain");
                  });
}

} // namespace backend
