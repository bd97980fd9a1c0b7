/*
 * Builds small zip archives in memory and feeds them to Bundle, Manifest and BundleCache, both
 * whole and damaged. MakeManifest wraps JSON text as an archive's manifest entry, so a test can
 * hand Manifest::Parse what Manifest::Write would refuse. Faults in archives and manifests are
 * expected as BundleError, while a hash that is malformed or does not match its bytes is expected
 * as std::invalid_argument.
 */
#include "engine/services/Bundle.h"
#include "engine/services/BundleCache.h"

#include "engine/services/TempFolder.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <gtest/gtest.h>

#include <fstream>

namespace engine
{

namespace
{

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view a_text)
{
    return Bytes(a_text.begin(), a_text.end());
}

// An archive built in memory, as the packer would, with entries stored uncompressed so that a test can damage them.
Bytes MakeZip(const std::vector<std::pair<std::string, std::string>>& a_entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(archive, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's hold on the source. This extra reference keeps the buffer
    // alive to be read afterwards, and the zip_source_free at the end releases it.
    zip_source_keep(archive);
    for (const auto& [name, content] : a_entries)
    {
        // The last 0 of zip_source_buffer leaves ownership with the caller: libzip borrows the
        // text and reads it only in zip_close, so a_entries must outlive that call.
        const zip_int64_t index =
            zip_file_add(zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(zip), 0);
    zip_source_open(archive);
    zip_source_seek(archive, 0, SEEK_END);
    Bytes bytes(static_cast<size_t>(zip_source_tell(archive)));
    zip_source_seek(archive, 0, SEEK_SET);
    zip_source_read(archive, bytes.data(), bytes.size());
    zip_source_close(archive);
    zip_source_free(archive);
    return bytes;
}

Bytes MakeManifest(std::string_view a_json)
{
    return MakeZip({{"manifest.json", std::string(a_json)}});
}

const std::string HASH_A(64, 'a');

TEST(Bundle, EntriesAreReadByName)
{
    const Bundle bundle = Bundle::Open(MakeZip({{"scenes/menu.json", "{}"}, {"art/", ""}, {"empty", ""}}));
    // The folder entry "art/" is not listed and reads as absent, whereas an empty file is listed
    // and reads as zero bytes. Callers can thus tell an empty entry from a missing one.
    EXPECT_EQ(bundle.Names(), (std::vector<std::string>{"scenes/menu.json", "empty"}));
    EXPECT_EQ(bundle.Read("scenes/menu.json"), ToBytes("{}"));
    EXPECT_EQ(bundle.Read("empty"), Bytes{});
    EXPECT_EQ(bundle.Read("missing"), std::nullopt);
    EXPECT_EQ(bundle.Read("art/"), std::nullopt);
}

TEST(Bundle, WhatIsNotAnArchiveIsAClearError)
{
    const Bytes good = MakeZip({{"a.txt", "hello"}});
    const Bytes garbage = ToBytes("this is plainly not a zip archive, though it is long enough to look like a file");
    // Zip readers find the directory through a record at the end of the file, so even the loss of
    // the last byte must be noticed on opening, before a read is tried.
    const struct
    {
        const char* fault;
        Bytes bytes;
    } cases[] = {
        {"no bytes", {}},
        {"garbage", garbage},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"last byte missing", Bytes(good.begin(), good.end() - 1)},
        {"one byte", Bytes{'P'}},
    };
    for (const auto& row : cases)
        EXPECT_THROW(Bundle::Open(row.bytes), BundleError) << row.fault;
}

TEST(Bundle, ADamagedEntryIsAnErrorWhenRead)
{
    const std::string content(1000, 'c');
    Bytes bytes = MakeZip({{"a.bin", content}});
    // The entry's data follows its 30-byte local header and name.
    bytes[30 + 5 + 500] ^= 0x01;
    // Opening stands outside the try block: the flipped bit lies in the data, at index 535, so the
    // archive's structure is intact and only the read, which checks the CRC, may fail.
    const Bundle bundle = Bundle::Open(std::move(bytes));
    try
    {
        bundle.Read("a.bin");
        ADD_FAILURE() << "a damaged entry was read";
    }
    catch (const BundleError& a_error)
    {
        EXPECT_NE(std::string(a_error.what()).find("CRC"), std::string::npos) << a_error.what();
    }
}

TEST(Manifest, WrittenManifestsParseBackAndAreReproducible)
{
    Manifest manifest;
    manifest.bundles = {{"scenes", HASH_A}, {"art/units", std::string(32, 'B') + std::string(32, '0')}};
    const Bytes written = manifest.Write();
    EXPECT_EQ(manifest.Write(), written);
    EXPECT_EQ(HashHex(manifest.Write()), HashHex(written));

    const Manifest parsed = Manifest::Parse(written);
    ASSERT_EQ(parsed.bundles.size(), 2u);
    EXPECT_EQ(parsed.bundles[0], manifest.bundles[0]);
    // Hashes come back in lowercase, as HashHex gives them.
    EXPECT_EQ(parsed.bundles[1].hash, std::string(32, 'b') + std::string(32, '0'));
}

TEST(Manifest, NamesThatCouldLeaveAFolderAreRefused)
{
    // The length given for the last name matters: without it the string would end at the zero byte
    // and become plain "a", with nothing left to refuse.
    const std::vector<std::string> unsafe = {
        "",   "..",   "../x",  "a/../../x",           "a/..", ".", "./a", "/etc/passwd", "a\\b", "a//b",
        "a/", "a\tb", "x\x7f", std::string("a\0b", 3)};
    for (const std::string& name : unsafe)
    {
        EXPECT_FALSE(Manifest::IsSafeName(name)) << name;
        Manifest manifest;
        manifest.bundles = {{name, HASH_A}};
        EXPECT_THROW(manifest.Write(), BundleError) << name;
        // The JSON is put together here because Write has just refused the name; this shows that
        // Parse makes the same check on its own. dump() escapes the control characters, so the
        // text stays valid JSON.
        const auto json = nlohmann::json{{"bundles", {{{"name", name}, {"hash", HASH_A}}}}};
        EXPECT_THROW(Manifest::Parse(MakeManifest(json.dump())), BundleError) << name;
    }
    for (const char* name : {"scenes", "art/units", "a..b", "..a", "unités"})
        EXPECT_TRUE(Manifest::IsSafeName(name)) << name;
}

TEST(Manifest, MalformedManifestsAreRefused)
{
    const std::string entry = R"({"name":"scenes","hash":")" + HASH_A + R"("})";
    const struct
    {
        const char* fault;
        Bytes bytes;
    } cases[] = {
        {"no manifest entry", MakeZip({{"other.json", "{}"}})},
        {"not JSON", MakeManifest("{bundles")},
        {"no list", MakeManifest(R"({"bundle":[]})")},
        {"entry not an object", MakeManifest(R"({"bundles":["scenes"]})")},
        {"hash missing", MakeManifest(R"({"bundles":[{"name":"scenes"}]})")},
        {"hash too short", MakeManifest(R"({"bundles":[{"name":"scenes","hash":"abc"}]})")},
        {"hash not hex", MakeManifest(R"({"bundles":[{"name":"scenes","hash":")" + std::string(64, 'g') + R"("}]})")},
        {"name not text", MakeManifest(R"({"bundles":[{"name":3,"hash":")" + HASH_A + R"("}]})")},
        {"name twice", MakeManifest(R"({"bundles":[)" + entry + "," + entry + "]}")},
        {"not an archive", ToBytes(R"({"bundles":[]})")},
    };
    for (const auto& row : cases)
        EXPECT_THROW(Manifest::Parse(row.bytes), BundleError) << row.fault;
    // The counterpart to the "name twice" row: the same entry on its own parses, so it is the
    // repetition that is refused there and not the entry's form.
    EXPECT_EQ(Manifest::Parse(MakeManifest(R"({"bundles":[)" + entry + "]}")).bundles.size(), 1u);
}

TEST(BundleCache, HashesAreBlake2bOfTheBytes)
{
    // A fixed answer pins the algorithm and the 32-byte digest. Comparing HashHex with itself
    // would pass with another hash function too.
    EXPECT_EQ(HashHex(ToBytes("abc")), "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319");
    EXPECT_EQ(HashHex(ToBytes("abc")), HashHex(ToBytes("abc")));
    EXPECT_NE(HashHex(ToBytes("abc")), HashHex(ToBytes("abd")));
}

TEST(BundleCache, StoredBundlesAreFoundByHashUntilDamaged)
{
    TempFolder folder;
    const BundleCache cache(folder.Path());
    const Bytes bytes = MakeZip({{"a", "1"}});
    const std::string hash = HashHex(bytes);

    EXPECT_EQ(cache.Find("scenes", hash), std::nullopt);
    cache.Store("scenes", hash, bytes);
    EXPECT_EQ(cache.Find("scenes", hash), bytes);
    EXPECT_EQ(cache.PathOf(hash), folder / (hash + ".bundle"));

    // Damage the copy: it no longer counts, and is removed so that it is fetched again.
    std::ofstream(cache.PathOf(hash), std::ios::binary | std::ios::app) << "x";
    // The file still has the right name, but with one byte more its contents hash differently, so
    // Find must check the contents and not just look for the path.
    EXPECT_EQ(cache.Find("scenes", hash), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(cache.PathOf(hash)));

    cache.Store("scenes", hash, bytes);
    EXPECT_EQ(cache.Find("scenes", hash), bytes);
}

TEST(BundleCache, BytesThatDoNotMatchTheirHashAreRefused)
{
    TempFolder folder;
    const BundleCache cache(folder.Path());
    const Bytes bytes = ToBytes("bundle");
    EXPECT_THROW(cache.Store("scenes", HashHex(ToBytes("other")), bytes), std::invalid_argument);
    // A default-made iterator marks the end, so the distance is the number of files: a refused
    // Store leaves none, not even a partial one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);

    // A hash is checked before it becomes part of a path.
    for (const char* hash : {"../../x", "", "abc"})
    {
        EXPECT_THROW(cache.Find("scenes", hash), std::invalid_argument) << hash;
        EXPECT_THROW(cache.Store("scenes", hash, bytes), std::invalid_argument) << hash;
    }
}

} // namespace

} // namespace engine
