#include "engine/services/SignIn.h"

#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace engine
{

namespace
{

constexpr int PICTURE_SIZE = 64;

std::string RandomHex(size_t a_bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::random_device device;
    std::string text;
    for (size_t index = 0; index < a_bytes; ++index)
    {
        const unsigned value = device() & 0xffU;
        text += DIGITS[value >> 4U];
        text += DIGITS[value & 0xfU];
    }
    return text;
}

std::string HostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

// 0xAABBGGRR, as the texture keeps its pixels.
uint32_t Pack(float a_red, float a_green, float a_blue, float a_alpha)
{
    const auto channel = [](float a_value)
    { return static_cast<uint32_t>(std::lround(std::clamp(a_value, 0.0f, 1.0f) * 255.0f)); };
    return channel(a_red) | channel(a_green) << 8U | channel(a_blue) << 16U | channel(a_alpha) << 24U;
}

// A saturated colour around the hue wheel; a_hue in [0, 1).
void HueToRgb(float a_hue, float a_value, float& a_red, float& a_green, float& a_blue)
{
    const auto part = [&](float a_offset)
    {
        const float turn = std::fmod(a_hue + a_offset, 1.0f) * 6.0f;
        return a_value * std::clamp(std::abs(turn - 3.0f) - 1.0f, 0.0f, 1.0f);
    };
    a_red = part(0.0f);
    a_green = part(2.0f / 3.0f);
    a_blue = part(1.0f / 3.0f);
}

} // namespace

struct LocalSignIn::Shared
{
    bool alive = true;
    /// Raised by each sign-in and sign-out, so that a picture on its way for an earlier sign-in is dropped.
    uint64_t session = 0;
    std::shared_ptr<Texture> picture;
};

LocalSignIn::LocalSignIn(LocalSignInOptions a_options)
    : m_options(std::move(a_options)), m_shared(std::make_shared<Shared>())
{
    m_options.pictureDelayFrames = std::max(1, m_options.pictureDelayFrames);
}

LocalSignIn::~LocalSignIn()
{
    m_shared->alive = false;
}

void LocalSignIn::Configure(const SignInRequest& a_request)
{
    m_request = a_request;
}

std::string LocalSignIn::SystemUserName()
{
    if (const passwd* entry = getpwuid(getuid()))
    {
        // The full name is the first comma-separated field of the comment.
        const std::string comment = entry->pw_gecos ? entry->pw_gecos : "";
        std::string fullName = comment.substr(0, comment.find(','));
        if (!fullName.empty())
            return fullName;
        if (entry->pw_name && *entry->pw_name)
            return entry->pw_name;
    }
    const char* user = std::getenv("USER");
    return user ? user : "";
}

void LocalSignIn::Authenticate(std::function<void(bool)> a_done)
{
    const std::shared_ptr<Shared> shared = m_shared;
    [](LocalSignIn* a_service, std::shared_ptr<Shared> a_shared, std::function<void(bool)> a_answer) -> Routine
    {
        co_await NextFrame();
        if (!a_shared->alive)
            co_return;
        const bool signedIn = a_service->Answer();
        if (a_answer)
            a_answer(signedIn);
        if (!signedIn || !a_shared->alive || !a_service->m_options.picture)
            co_return;
        const uint64_t session = a_shared->session;
        const std::string name = a_service->m_user->name;
        for (int frame = 0; frame < a_service->m_options.pictureDelayFrames; ++frame)
        {
            co_await NextFrame();
            if (!a_shared->alive || a_shared->session != session)
                co_return;
        }
        a_shared->picture = DrawPicture(name);
    }(this, shared, std::move(a_done));
}

bool LocalSignIn::Answer()
{
    if (m_options.refuse)
        return false;
    std::string name = m_options.userName.empty() ? SystemUserName() : m_options.userName;
    if (name.empty())
        return false;

    SignInUser user;
    user.name = name;
    if (m_request.email)
    {
        std::string local = name;
        std::replace(local.begin(), local.end(), ' ', '.');
        user.email = local + "@" + HostName();
    }
    if (m_request.idToken)
        user.idToken = RandomHex(32);
    if (m_request.serverAuthCode && (m_request.forceRefreshAuthCode || m_authCode.empty()))
        m_authCode = RandomHex(16);
    if (m_request.serverAuthCode)
        user.serverAuthCode = m_authCode;
    m_user = std::move(user);
    ++m_shared->session;
    m_shared->picture = nullptr;
    return true;
}

void LocalSignIn::SignOut()
{
    m_user.reset();
    ++m_shared->session;
    m_shared->picture = nullptr;
}

std::shared_ptr<Texture> LocalSignIn::ProfilePicture() const
{
    return m_user ? m_shared->picture : nullptr;
}

std::shared_ptr<Texture> LocalSignIn::DrawPicture(const std::string& a_name)
{
    // FNV-1a picks the hue, so that one name keeps one colour.
    uint32_t hash = 2166136261U;
    for (const char character : a_name)
        hash = (hash ^ static_cast<uint8_t>(character)) * 16777619U;
    float red = 0;
    float green = 0;
    float blue = 0;
    HueToRgb(static_cast<float>(hash % 360U) / 360.0f, 0.8f, red, green, blue);

    auto picture = std::make_shared<Texture>(Int2{PICTURE_SIZE, PICTURE_SIZE}, "SignIn/" + a_name);
    std::vector<uint32_t>& pixels = picture->EditPixels();
    const float centre = PICTURE_SIZE / 2.0f;
    const float radius = centre - 1.0f;
    constexpr float RING = 4.0f;
    for (int y = 0; y < PICTURE_SIZE; ++y)
        for (int x = 0; x < PICTURE_SIZE; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float distance = std::hypot(px - centre, py - centre);
            uint32_t colour = 0;
            if (distance <= radius - RING)
            {
                // A head and shoulders in white over the disc; rows run from the top.
                const bool head = std::hypot(px - centre, py - centre * 0.78f) <= PICTURE_SIZE * 0.17f;
                const bool shoulders =
                    py >= centre * 1.25f && std::hypot(px - centre, py - PICTURE_SIZE * 1.02f) <= PICTURE_SIZE * 0.38f;
                colour = head || shoulders ? Pack(1, 1, 1, 1) : Pack(red, green, blue, 1);
            }
            else if (distance <= radius)
                colour = Pack(red * 0.6f, green * 0.6f, blue * 0.6f, 1);
            pixels[static_cast<size_t>(y) * PICTURE_SIZE + static_cast<size_t>(x)] = colour;
        }
    picture->MarkChanged();
    return picture;
}

} // namespace engine
