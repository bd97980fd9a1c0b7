/*
 * Answers GET requests under /AssetBundles/ with the raw bytes of files from the content folder's
 * AssetBundles directory. The root is resolved once at registration and copied into the handler.
 * Each request then passes a containment check, a whole-file read and, for one chosen bundle, a
 * deliberate change of one byte.
 */
#include "ContentServer.h"

#include "HttpServer.h"

#include <fstream>
#include <iterator>

namespace backend
{

void AddContentServer(httplib::Server& a_server, const std::filesystem::path& a_contentDir,
                      const std::string& a_damagedBundle)
{
    const std::filesystem::path root = std::filesystem::weakly_canonical(a_contentDir / "AssetBundles");
    a_server.Get(R"(/AssetBundles/(.+))",
                 [root, a_damagedBundle](const httplib::Request& a_request, httplib::Response& a_response)
                 {
                     const std::string relative = a_request.matches[1];
                     const std::filesystem::path wanted = std::filesystem::weakly_canonical(root / relative);
                     // When the mismatch consumes every component of root, root is a prefix of the
                     // wanted path. Comparing components rather than text keeps a sibling such as
                     // AssetBundlesOld from passing.
                     const auto [rootEnd, unused] =
                         std::mismatch(root.begin(), root.end(), wanted.begin(), wanted.end());
                     const bool inside = rootEnd == root.end() && relative.find("..") == std::string::npos;
                     std::ifstream file;
                     if (inside && std::filesystem::is_regular_file(wanted))
                         file.open(wanted, std::ios::binary);
                     if (!file.is_open())
                     {
                         a_response.status = 404;
                         return;
                     }
                     std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
                     // XOR with a non-zero value is sure to alter the byte while the length stays
                     // the same: a 10-byte file differs only at index 5.
                     if (!a_damagedBundle.empty() && !bytes.empty() && relative.ends_with("/" + a_damagedBundle))
                         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
                     a_response.set_content(bytes, "application/octet-stream");
                 });
}

} // namespace backend
