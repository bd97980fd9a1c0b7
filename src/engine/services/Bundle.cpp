/*
 * Reads named entries out of zip archives held in memory, using libzip, and reads and writes the
 * manifest, which is itself such an archive around one JSON entry. Open indexes the archive once
 * into an Archive object; Read then looks an entry up by name and unpacks it anew on each call.
 * Manifest::Parse goes through Open and Read and ends with Check, the same test that Write runs
 * before it builds anything, so both directions keep the same rules.
 */
#include "engine/services/Bundle.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace engine
{

namespace
{

// A bigger entry means a damaged or hostile archive: no asset comes near it, and the size is allocated up front.
constexpr zip_uint64_t MAX_ENTRY_BYTES = 512 * 1024 * 1024;
// Counts the whole path, slashes included, not each segment: 255 bytes pass, 256 do not.
constexpr size_t MAX_NAME_BYTES = 255;
// Fixed entry times make the same content give the same bytes, and so the same hash. 1980-01-01, zip's first day.
constexpr time_t ENTRY_TIME = 315532800;

// Copies the text first, because zip_error_fini may free what it points to. The error is finished
// afterwards, so call this once per zip_error_t.
std::string ZipErrorText(zip_error_t* a_error)
{
    std::string text = zip_error_strerror(a_error);
    zip_error_fini(a_error);
    return text;
}

bool IsHexDigit(char a_char)
{
    return (a_char >= '0' && a_char <= '9') || (a_char >= 'a' && a_char <= 'f') || (a_char >= 'A' && a_char <= 'F');
}

std::string Lowercase(std::string_view a_text)
{
    std::string result(a_text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

} // namespace

struct Bundle::Archive
{
    // libzip reads from this buffer for as long as the archive is open.
    std::vector<uint8_t> bytes;
    zip_t* zip = nullptr;
    std::vector<std::string> names;
    // Maps a name to its index in the archive, not to its place in names. With the entries "a/"
    // and "a/x.png", the file is names[0] but has index 1, since the folder is skipped.
    std::unordered_map<std::string, zip_uint64_t> indices;

    // This body runs before the members are destroyed, so libzip lets go of the buffer while it
    // still exists. zip_discard closes without writing, and zip is null if Open failed early.
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

Bundle::Bundle(std::unique_ptr<Archive> a_archive) : m_archive(std::move(a_archive)) {}

// The moves and the destructor are defined here because unique_ptr needs the complete Archive to
// delete it. A moved-from Bundle holds a null m_archive: Names and Read must not be called on it.
Bundle::Bundle(Bundle&&) noexcept = default;
Bundle& Bundle::operator=(Bundle&&) noexcept = default;
Bundle::~Bundle() = default;

Bundle Bundle::Open(std::vector<uint8_t> a_bytes)
{
    // libzip takes an empty buffer for an empty archive; an empty download is a failed one.
    if (a_bytes.empty())
        throw BundleError("Not a bundle: no bytes");

    auto archive = std::make_unique<Archive>();
    // Moved in before the source is made, since the source keeps a pointer to these bytes. The 0
    // passed below leaves their release to the vector.
    archive->bytes = std::move(a_bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (!source)
        throw BundleError("Cannot read a bundle: " + ZipErrorText(&error));
    // On success the archive takes over the source. On failure the source still belongs to this
    // function, hence the zip_source_free below.
    archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive->zip)
    {
        zip_source_free(source);
        throw BundleError("Not a readable bundle: " + ZipErrorText(&error));
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    for (zip_int64_t index = 0; index < count; ++index)
    {
        const char* name = zip_get_name(archive->zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
        if (!name)
            throw BundleError(std::string("A bundle entry has no readable name: ") + zip_strerror(archive->zip));
        const std::string_view view(name);
        if (view.empty() || view.back() == '/')
            continue;
        // The first of two entries with the same name wins; emplace refuses the second, and names
        // then skips it too.
        if (archive->indices.emplace(name, static_cast<zip_uint64_t>(index)).second)
            archive->names.emplace_back(name);
    }
    return Bundle(std::move(archive));
}

const std::vector<std::string>& Bundle::Names() const
{
    return m_archive->names;
}

std::optional<std::vector<uint8_t>> Bundle::Read(std::string_view a_name) const
{
    const auto found = m_archive->indices.find(std::string(a_name));
    if (found == m_archive->indices.end())
        return std::nullopt;
    zip_t* zip = m_archive->zip;
    const std::string name(a_name);

    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip marks in stat.valid which fields it filled in, so size means nothing without its bit.
    if (zip_stat_index(zip, found->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw BundleError("Cannot read the bundle entry " + name + ": " + zip_strerror(zip));
    if (stat.size > MAX_ENTRY_BYTES)
        throw BundleError("The bundle entry " + name + " claims to be too large");

    zip_file_t* file = zip_fopen_index(zip, found->second, 0);
    if (!file)
        throw BundleError("Cannot open the bundle entry " + name + ": " + zip_strerror(zip));
    // The header's size is only a claim until the reads below confirm it. An entry of 0 bytes
    // skips the loop and goes straight to the tail read.
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
    size_t done = 0;
    std::string failure;
    while (done < bytes.size() && failure.empty())
    {
        const zip_int64_t got = zip_fread(file, bytes.data() + done, bytes.size() - done);
        if (got < 0)
            failure = zip_file_strerror(file);
        else if (got == 0)
            failure = "shorter than its header says";
        else
            done += static_cast<size_t>(got);
    }
    // Reading to the end is what makes libzip compare the checksum.
    uint8_t extra;
    // With a header that says 10 bytes, the loop reads 10 and this asks for an 11th: 0 means the
    // entry ended where it should, 1 that it is longer, -1 that libzip found an error such as a
    // wrong checksum. After an earlier failure it is skipped, to keep the first reason.
    const zip_int64_t tail = failure.empty() ? zip_fread(file, &extra, 1) : 0;
    if (tail < 0)
        failure = zip_file_strerror(file);
    else if (tail > 0)
        failure = "longer than its header says";
    // Closed before the throw so that the handle is not leaked; failure already holds its own copy
    // of the error text.
    zip_fclose(file);
    if (!failure.empty())
        throw BundleError("The bundle entry " + name + " is damaged: " + failure);
    return bytes;
}

bool Manifest::IsSafeName(std::string_view a_name)
{
    if (a_name.empty() || a_name.size() > MAX_NAME_BYTES)
        return false;
    for (const char c : a_name)
    {
        // Compared as unsigned: where char is signed, the bytes of a UTF-8 letter are negative and
        // would count as control characters.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7f || c == '\\')
            return false;
    }
    // Split on "/": a leading, trailing or doubled slash makes an empty segment.
    size_t start = 0;
    for (;;)
    {
        const size_t end = a_name.find('/', start);
        // For "a//b" the first segment is "a", and the second runs from 2 to 2 and is empty, so
        // the name is refused.
        const std::string_view segment = a_name.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (end == std::string_view::npos)
            return true;
        // After a trailing slash start equals the size, which substr still accepts: it gives an
        // empty segment, refused on the next round.
        start = end + 1;
    }
}

bool Manifest::IsHash(std::string_view a_hash)
{
    return a_hash.size() == 64 && std::all_of(a_hash.begin(), a_hash.end(), IsHexDigit);
}

namespace
{

void Check(const std::vector<Manifest::Entry>& a_bundles)
{
    // Holds views into the names of a_bundles, which must not change during the loop. Names are
    // compared byte for byte, so "Scenes" and "scenes" are two bundles.
    std::set<std::string_view> seen;
    for (const auto& bundle : a_bundles)
    {
        if (!Manifest::IsSafeName(bundle.name))
            throw BundleError("Unsafe bundle name in the manifest: \"" + bundle.name + "\"");
        if (!Manifest::IsHash(bundle.hash))
            throw BundleError("The bundle " + bundle.name + " has no valid hash in the manifest");
        if (!seen.insert(bundle.name).second)
            throw BundleError("The bundle " + bundle.name + " comes twice in the manifest");
    }
}

} // namespace

Manifest Manifest::Parse(std::vector<uint8_t> a_bytes)
{
    const Bundle bundle = Bundle::Open(std::move(a_bytes));
    const auto text = bundle.Read(ENTRY_NAME);
    if (!text)
        throw BundleError("The manifest has no " + std::string(ENTRY_NAME));
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception. That value is not an object, so the next check refuses it.
    const auto json = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_array())
        throw BundleError("The manifest holds no list of bundles");

    Manifest manifest;
    for (const auto& item : json["bundles"])
    {
        // Each contains() must come before its lookup: operator[] on a const json has no defined
        // result for a key that is absent.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("hash") ||
            !item["hash"].is_string())
            throw BundleError("A manifest entry lacks a name or a hash");
        // Lowercased here because IsHash takes either case while HashHex writes lowercase.
        manifest.bundles.push_back({item["name"].get<std::string>(), Lowercase(item["hash"].get<std::string>())});
    }
    Check(manifest.bundles);
    return manifest;
}

std::vector<uint8_t> Manifest::Write() const
{
    Check(bundles);
    auto list = nlohmann::json::array();
    for (const auto& bundle : bundles)
        list.push_back({{"name", bundle.name}, {"hash", Lowercase(bundle.hash)}});
    const std::string text = nlohmann::json{{"bundles", list}}.dump(2) + "\n";

    zip_error_t error;
    zip_error_init(&error);
    // Starts as an empty buffer in memory, which libzip fills with the archive when zip_close
    // runs.
    zip_source_t* archiveSource = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!archiveSource)
        throw BundleError("Cannot write the manifest: " + ZipErrorText(&error));
    zip_t* zip = zip_open_from_source(archiveSource, ZIP_TRUNCATE, &error);
    if (!zip)
    {
        zip_source_free(archiveSource);
        throw BundleError("Cannot write the manifest: " + ZipErrorText(&error));
    }
    zip_error_fini(&error);
    // Kept past zip_close, which writes the archive into it.
    zip_source_keep(archiveSource);
    const auto fail = [&](const std::string& a_reason)
    {
        // Discarding the archive drops its reference to the source, and zip_source_free drops the
        // one kept above. The lambda returns the error, so the caller has to throw it.
        zip_discard(zip);
        zip_source_free(archiveSource);
        return BundleError("Cannot write the manifest: " + a_reason);
    };

    // libzip reads text only in zip_close, so text must live until then.
    zip_source_t* entrySource = zip_source_buffer(zip, text.data(), text.size(), 0);
    if (!entrySource)
        throw fail(zip_strerror(zip));
    // ENTRY_NAME views a literal, so its data() ends in a null as libzip needs. Once added, the
    // entry source belongs to the archive; after a failure it must be freed here.
    const zip_int64_t index = zip_file_add(zip, ENTRY_NAME.data(), entrySource, ZIP_FL_ENC_UTF_8);
    if (index < 0)
    {
        zip_source_free(entrySource);
        throw fail(zip_strerror(zip));
    }
    if (zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), ENTRY_TIME, 0) != 0)
        throw fail(zip_strerror(zip));
    // A successful close frees zip. A failed one leaves it open, which is why fail may still
    // discard it.
    if (zip_close(zip) != 0)
    {
        const std::string reason = zip_strerror(zip);
        throw fail(reason);
    }

    std::vector<uint8_t> bytes;
    bool read = zip_source_open(archiveSource) == 0;
    if (read)
    {
        // The size is found by seeking to the end, then the position goes back to 0 for the read.
        read = zip_source_seek(archiveSource, 0, SEEK_END) == 0;
        const zip_int64_t size = read ? zip_source_tell(archiveSource) : -1;
        read = size >= 0 && zip_source_seek(archiveSource, 0, SEEK_SET) == 0;
        if (read)
        {
            bytes.resize(static_cast<size_t>(size));
            read = zip_source_read(archiveSource, bytes.data(), bytes.size()) == size;
        }
        zip_source_close(archiveSource);
    }
    zip_source_free(archiveSource);
    if (!read)
        throw BundleError("Cannot write the manifest: the archive cannot be read back");
    return bytes;
}

} // namespace engine
