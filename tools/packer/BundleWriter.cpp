/*
 * Builds a zip archive in memory with libzip and returns its bytes. WriteBundle sorts the entries
 * and refuses a repeated name, then feeds them to a ZipWriter, whose Add queues one entry and
 * whose Finish closes the archive and reads it back from the memory source. Finish comes last and
 * once, since it gives up the archive handle that Add needs. A failing step throws, and the
 * destructor releases what is still held.
 */
#include "BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>

namespace packer
{

namespace
{

// 1980-01-01, the first time a zip entry can hold.
constexpr time_t ENTRY_TIME = 315532800;
constexpr zip_uint32_t DEFLATE_LEVEL = 9;

/// Owns the archive being written and the memory it is written into.
class ZipWriter
{
public:
    ZipWriter()
    {
        zip_error_t error;
        zip_error_init(&error);
        m_memory = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (m_memory)
            m_zip = zip_open_from_source(m_memory, ZIP_TRUNCATE, &error);
        // Copied into a string first, because zip_error_fini frees the text that
        // zip_error_strerror returns.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (!m_zip)
        {
            // While no archive was opened, the memory source still belongs to this constructor,
            // and the destructor does not run for an object whose constructor throws.
            if (m_memory)
                zip_source_free(m_memory);
            throw std::runtime_error("Cannot start a bundle: " + reason);
        }
        // Kept past zip_close, which writes the archive into it.
        zip_source_keep(m_memory);
    }

    ~ZipWriter()
    {
        if (m_zip)
            zip_discard(m_zip);
        zip_source_free(m_memory);
    }

    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void Add(const std::string& a_name, const std::vector<uint8_t>& a_bytes)
    {
        zip_source_t* entry = zip_source_buffer(m_zip, a_bytes.data(), a_bytes.size(), 0);
        if (!entry)
            Fail(a_name);
        const zip_int64_t index = zip_file_add(m_zip, a_name.c_str(), entry, ZIP_FL_ENC_UTF_8);
        if (index < 0)
        {
            // libzip takes over the source only when zip_file_add succeeds, so after a failure it
            // is freed here.
            zip_source_free(entry);
            Fail(a_name);
        }
        const bool compressed = a_name.ends_with(".png");
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_file_set_mtime(m_zip, at, ENTRY_TIME, 0) != 0 ||
            zip_set_file_compression(m_zip, at, compressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     compressed ? 0 : DEFLATE_LEVEL) != 0)
            Fail(a_name);
    }

    std::vector<uint8_t> Finish()
    {
        if (zip_close(m_zip) != 0)
            Fail("the archive");
        // A successful zip_close has freed the handle, so clearing it keeps the destructor from
        // discarding it again. A failed one leaves it open for Fail to read its error.
        m_zip = nullptr;
        std::vector<uint8_t> bytes;
        bool read = zip_source_open(m_memory) == 0;
        if (read)
        {
            read = zip_source_seek(m_memory, 0, SEEK_END) == 0;
            const zip_int64_t size = read ? zip_source_tell(m_memory) : -1;
            read = size >= 0 && zip_source_seek(m_memory, 0, SEEK_SET) == 0;
            if (read)
            {
                bytes.resize(static_cast<size_t>(size));
                read = size == 0 || zip_source_read(m_memory, bytes.data(), bytes.size()) == size;
            }
            zip_source_close(m_memory);
        }
        if (!read)
            throw std::runtime_error("Cannot read back a written bundle");
        return bytes;
    }

private:
    [[noreturn]] void Fail(const std::string& a_what)
    {
        throw std::runtime_error("Cannot write " + a_what + " into a bundle: " + zip_strerror(m_zip));
    }

    zip_source_t* m_memory = nullptr;
    zip_t* m_zip = nullptr;
};

} // namespace

std::vector<uint8_t> WriteBundle(BundleEntries a_entries)
{
    std::sort(a_entries.begin(), a_entries.end(),
              [](const auto& a_left, const auto& a_right) { return a_left.first < a_right.first; });
    // Sorting has put equal names side by side, so comparing neighbours finds every repeat in one
    // pass.
    for (size_t i = 1; i < a_entries.size(); ++i)
        if (a_entries[i].first == a_entries[i - 1].first)
            throw std::runtime_error("The bundle entry " + a_entries[i].first + " comes twice");
    ZipWriter writer;
    // libzip reads the entries' bytes when the archive is closed, so they stay alive in a_entries until then.
    for (const auto& [name, bytes] : a_entries)
        writer.Add(name, bytes);
    return writer.Finish();
}

} // namespace packer
