/*
 * Keeps named secrets either in the desktop keyring through libsecret or in a JSON file sealed
 * with libsodium. The constructor settles m_backend once, and Store(), Load() and Erase() each
 * branch on it. On the file side a call opens the whole file with ReadSealed(), works on the
 * parsed object and, if something has changed, seals all of it again with WriteSealed(). Store()
 * also records the backend in a mark file, which the constructor reads back next time when asked
 * for Auto.
 */
#include "engine/services/SecretStore.h"

#include "engine/services/Files.h"

#include <libsecret/secret.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

namespace
{

constexpr std::string_view SECRET_SERVICE_MARK = "secret-service";
constexpr std::string_view FILE_MARK = "file";
// libsecret waits for D-Bus for up to 25 s when the bus does not answer; the game should not.
constexpr auto PROBE_TIME_OUT = std::chrono::milliseconds(1500);

// Wipes a string that held a secret before its memory goes back to the heap.
struct Wiped
{
    std::string text;
    ~Wiped() { sodium_memzero(text.data(), text.size()); }
};

// Takes a GError, and throws it with some context.
[[noreturn]] void ThrowGError(std::string_view a_what, GError* a_error)
{
    std::string message = std::string(a_what) + ": " + (a_error && a_error->message ? a_error->message : "unknown");
    g_clear_error(&a_error);
    throw SecretStoreError(message);
}

// The attributes that pick one secret out of a keyring: which program, which data folder, which name.
struct Keyring
{
    // schema.name points into this string, so the two must live together: a copy of a Keyring
    // would still point into the string of the one it came from.
    std::string schemaName;
    std::string application;
    std::string folder;
    SecretSchema schema{};

    Keyring(const std::string& a_application, const std::filesystem::path& a_folder)
        : schemaName(a_application + ".Secret"), application(a_application), folder(a_folder.string())
    {
        schema.name = schemaName.c_str();
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {"application", SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[1] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[2] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[3] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
    }
};

// Whether a Secret Service answers on the session bus. The call may hang, so it runs on a thread of its own that is
// left behind if it does not answer in time.
bool SecretServiceAnswers()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return false;

    struct Probe
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<bool> answered;
    };
    // Shared by both threads: when the wait times out and this function returns, the detached
    // thread still holds its own reference, so a late answer lands in memory that still exists.
    auto probe = std::make_shared<Probe>();
    std::thread(
        [probe]
        {
            GError* error = nullptr;
            SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
            const bool answered = service != nullptr && error == nullptr;
            g_clear_error(&error);
            if (service)
                g_object_unref(service);
            const std::scoped_lock lock(probe->mutex);
            probe->answered = answered;
            probe->done.notify_all();
        })
        .detach();
    std::unique_lock lock(probe->mutex);
    // The predicate is checked before waiting, so an answer that came earlier is not missed, and a
    // spurious wake-up does not end the wait. A time-out and a negative answer both give false,
    // which makes Auto settle on the file.
    return probe->done.wait_for(lock, PROBE_TIME_OUT, [&] { return probe->answered.has_value(); }) && *probe->answered;
}

std::string Text(const std::vector<uint8_t>& a_bytes)
{
    return std::string(a_bytes.begin(), a_bytes.end());
}

void CheckSecretText(std::string_view a_secret)
{
    // The keyring takes NUL-terminated text.
    if (a_secret.find('\0') != std::string_view::npos)
        throw SecretStoreError("A secret cannot hold a NUL character");
}

} // namespace

// Settles the folder, then libsodium, then the backend; the mark is looked for below m_dataFolder,
// so that has to be set first. Under Auto the mark decides, then an existing sealed file, and only
// a folder with neither asks the session bus. A backend named by the caller is taken without
// looking at the mark.
SecretStore::SecretStore(const std::filesystem::path& a_dataFolder, std::string a_applicationId,
                         ESecretBackend a_backend)
    : m_applicationId(std::move(a_applicationId)), m_backend(a_backend)
{
    std::error_code error;
    std::filesystem::create_directories(a_dataFolder, error);
    if (error)
        throw SecretStoreError("Cannot create the folder " + a_dataFolder.string() + ": " + error.message());
    // The keyring tells players apart by this path, so it must not depend on the working folder.
    m_dataFolder = std::filesystem::weakly_canonical(std::filesystem::absolute(a_dataFolder));
    if (sodium_init() < 0)
        throw SecretStoreError("Cannot start libsodium");
    if (m_backend != ESecretBackend::Auto)
        return;

    // Once a secret is kept somewhere, this data folder keeps using that place: were it to look elsewhere, an
    // unreachable keyring would read as "no password".
    std::optional<std::vector<uint8_t>> mark;
    try
    {
        mark = files::Read(BackendPath());
    }
    catch (const std::runtime_error& a_error)
    {
        throw SecretStoreError(a_error.what());
    }
    // Each condition is a rule of its own.
    if (mark && Text(*mark) == SECRET_SERVICE_MARK)
        m_backend = ESecretBackend::SecretService;
    else if (mark && Text(*mark) == FILE_MARK)
        m_backend = ESecretBackend::File; // NOLINT(bugprone-branch-clone)
    else if (mark)
        throw SecretStoreError("Unknown secret backend in " + BackendPath().string());
    else if (std::filesystem::exists(SealedPath(), error))
        m_backend = ESecretBackend::File;
    else
        m_backend = SecretServiceAnswers() ? ESecretBackend::SecretService : ESecretBackend::File;
}

// Store() calls this before it writes the secret, so a folder that was only read from gets no
// mark. The mark is written only when absent or different, as when the caller names another
// backend than last time.
void SecretStore::RememberBackend() const
{
    const std::string_view mark = m_backend == ESecretBackend::SecretService ? SECRET_SERVICE_MARK : FILE_MARK;
    try
    {
        const auto current = files::Read(BackendPath());
        if (!current || Text(*current) != mark)
            files::WriteAtomically(BackendPath(), mark);
    }
    catch (const std::runtime_error& a_error)
    {
        throw SecretStoreError(a_error.what());
    }
}

void SecretStore::Store(std::string_view a_name, std::string_view a_secret)
{
    CheckSecretText(a_secret);
    RememberBackend();
    const std::string name(a_name);
    if (m_backend == ESecretBackend::SecretService)
    {
        const Keyring keyring(m_applicationId, m_dataFolder);
        const std::string label = m_applicationId + ": " + name;
        const Wiped secret{std::string(a_secret)};
        GError* error = nullptr;
        secret_password_store_sync(&keyring.schema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.text.c_str(),
                                   nullptr, &error, "application", keyring.application.c_str(), "folder",
                                   keyring.folder.c_str(), "name", name.c_str(), nullptr);
        if (error)
            ThrowGError("Cannot keep the secret " + name + " in the keyring", error);
        return;
    }

    const Wiped plain{ReadSealed()};
    // ReadSealed() gives "" only for an absent file, and parsing that would throw, hence the fresh
    // object. A file whose last secret was erased holds "{}", which is not empty and is parsed.
    auto secrets = plain.text.empty() ? nlohmann::json::object() : nlohmann::json::parse(plain.text);
    secrets[name] = a_secret;
    const Wiped updated{secrets.dump()};
    WriteSealed(updated.text);
}

std::optional<std::string> SecretStore::Load(std::string_view a_name)
{
    const std::string name(a_name);
    if (m_backend == ESecretBackend::SecretService)
    {
        const Keyring keyring(m_applicationId, m_dataFolder);
        GError* error = nullptr;
        gchar* secret =
            secret_password_lookup_sync(&keyring.schema, nullptr, &error, "application", keyring.application.c_str(),
                                        "folder", keyring.folder.c_str(), "name", name.c_str(), nullptr);
        if (error)
            ThrowGError("Cannot read the secret " + name + " from the keyring", error);
        // Null without an error is how libsecret says that nothing matched. The error has to be
        // looked at first, or a failed lookup would read as "no secret".
        if (!secret)
            return std::nullopt;
        std::string result(secret);
        secret_password_free(secret);
        return result;
    }

    const Wiped plain{ReadSealed()};
    if (plain.text.empty())
        return std::nullopt;
    const auto secrets = nlohmann::json::parse(plain.text);
    const auto found = secrets.find(name);
    if (found == secrets.end())
        return std::nullopt;
    return found->get<std::string>();
}

void SecretStore::Erase(std::string_view a_name)
{
    const std::string name(a_name);
    if (m_backend == ESecretBackend::SecretService)
    {
        const Keyring keyring(m_applicationId, m_dataFolder);
        GError* error = nullptr;
        // The return value is not used because it is false both when nothing matched and on
        // failure; only the error tells the two apart.
        secret_password_clear_sync(&keyring.schema, nullptr, &error, "application", keyring.application.c_str(),
                                   "folder", keyring.folder.c_str(), "name", name.c_str(), nullptr);
        if (error)
            ThrowGError("Cannot remove the secret " + name + " from the keyring", error);
        return;
    }

    const Wiped plain{ReadSealed()};
    if (plain.text.empty())
        return;
    auto secrets = nlohmann::json::parse(plain.text);
    if (secrets.erase(name) == 0)
        return;
    const Wiped updated{secrets.dump()};
    WriteSealed(updated.text);
}

// The secrets as a JSON object, or "" when the file does not exist. Anything else that keeps it from being opened is
// an error.
std::string SecretStore::ReadSealed() const
{
    std::optional<std::vector<uint8_t>> sealed;
    std::optional<std::vector<uint8_t>> key;
    try
    {
        sealed = files::Read(SealedPath());
        if (!sealed)
            return {};
        key = files::Read(KeyPath());
    }
    catch (const std::runtime_error& a_error)
    {
        throw SecretStoreError(a_error.what());
    }
    if (!key)
        throw SecretStoreError("The key of " + SealedPath().string() + " is missing: " + KeyPath().string());
    if (key->size() != crypto_secretbox_KEYBYTES)
        throw SecretStoreError("The key file " + KeyPath().string() + " is damaged");
    // Nonce and MAC take 24 and 16 bytes, so anything under 40 cannot be a sealed file, and the
    // subtractions below would wrap around.
    if (sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        throw SecretStoreError("The sealed file " + SealedPath().string() + " is damaged");

    // The layout is the one WriteSealed() produces: the nonce, then MAC and ciphertext as one box.
    // For the text "{}" the file has 42 bytes: 24 of nonce and a box of 18, which leaves 18 - 16 =
    // 2 for the text.
    const uint8_t* nonce = sealed->data();
    const uint8_t* box = nonce + crypto_secretbox_NONCEBYTES;
    const size_t boxBytes = sealed->size() - crypto_secretbox_NONCEBYTES;
    Wiped plain{std::string(boxBytes - crypto_secretbox_MACBYTES, '\0')};
    // The MAC is checked as the box is opened, so a changed byte or another key fails here instead
    // of giving wrong text.
    if (crypto_secretbox_open_easy(reinterpret_cast<uint8_t*>(plain.text.data()), box, boxBytes, nonce, key->data()) !=
        0)
        throw SecretStoreError("The sealed file " + SealedPath().string() + " is damaged or sealed under another key");
    sodium_memzero(key->data(), key->size());

    // Parses without exceptions: bad JSON gives a discarded value, which is not an object. Because
    // each value is checked to be a string here, the callers can parse the text again and read
    // strings from it without checks of their own.
    const auto secrets = nlohmann::json::parse(plain.text, nullptr, false);
    bool valid = secrets.is_object();
    for (auto it = secrets.begin(); valid && it != secrets.end(); ++it)
        valid = it->is_string();
    if (!valid)
        throw SecretStoreError("The sealed file " + SealedPath().string() + " holds no secrets");
    return std::move(plain.text);
}

void SecretStore::WriteSealed(const std::string& a_plain)
{
    try
    {
        auto key = files::Read(KeyPath());
        if (!key)
        {
            key.emplace(crypto_secretbox_KEYBYTES);
            crypto_secretbox_keygen(key->data());
            // The key is written before anything is sealed with it. A failure in between leaves a
            // key without a sealed file, which reads as "no secrets", rather than a sealed file
            // that nothing can open.
            files::WriteAtomically(KeyPath(), *key, 0600);
        }
        if (key->size() != crypto_secretbox_KEYBYTES)
            throw SecretStoreError("The key file " + KeyPath().string() + " is damaged");

        std::vector<uint8_t> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + a_plain.size());
        // Each write takes a new random nonce, because the key stays the same and a nonce must not
        // be used twice under one key. It need not be secret and goes in front of the box.
        randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                              reinterpret_cast<const uint8_t*>(a_plain.data()), a_plain.size(), sealed.data(),
                              key->data());
        sodium_memzero(key->data(), key->size());
        files::WriteAtomically(SealedPath(), sealed, 0600);
    }
    catch (const SecretStoreError&)
    {
        throw;
    }
    catch (const std::runtime_error& a_error)
    {
        throw SecretStoreError(a_error.what());
    }
}

} // namespace engine
