/*
 * Wraps a sign-in service and reports its results through events. Init should run before SignIn,
 * since it sets what the service is asked for. Signing in and fetching the picture both finish
 * later, so each carries a shared alive flag that tells it whether this manager still exists.
 */
#include "net/AccountManager.h"

#include "core/Core.h"
#include "core/Root.h"
#include "core/log/Logger.h"
#include "core/platform/Prefs.h"
#include "engine/services/SignIn.h"

namespace morvale
{

namespace
{
constexpr const char* LOG_CATEGORY = "Account";
constexpr const char* LOG_COLOUR = "#1e88e5ff";
} // namespace

AccountManager::AccountManager() : AccountManager(nullptr) {}

// A null service is replaced by the local one, so the other methods can use m_service without
// testing it.
AccountManager::AccountManager(std::unique_ptr<engine::SignInService> a_service)
    : m_service(a_service ? std::move(a_service) : std::make_unique<engine::LocalSignIn>())
{
}

// The callback and the picture routine hold their own shares of this flag, so they can still read
// it after the manager is destroyed.
AccountManager::~AccountManager()
{
    *m_alive = false;
}

void AccountManager::Init()
{
    engine::SignInRequest request;
    request.email = true;
    request.idToken = true;
    request.serverAuthCode = true;
    request.forceRefreshAuthCode = false;
    request.debugLog = true;
    m_service->Configure(request);
}

void AccountManager::SignIn()
{
    if (m_service->IsSignedIn())
        return;
    m_service->Authenticate(
        [this, alive = m_alive](bool a_success)
        {
            // The answer may come after destruction, so the flag is tested before this is used.
            if (*alive)
                SignInCallback(a_success);
        });
}

void AccountManager::SignInCallback(bool a_success)
{
    if (!a_success)
    {
        Logger::Log("User Signed in Failed !", LOG_CATEGORY, LOG_COLOUR);
        return;
    }
    // Written before the event is raised, so handlers already find the setting in place. A failed
    // sign-in leaves it unchanged and raises nothing.
    Prefs::SetInt(AUTO_CONNECTION_KEY, 1);
    const std::optional<engine::SignInUser> user = m_service->LocalUser();
    // The identity token stays out of the log.
    Logger::Log((user ? user->name : std::string()) + " Signed in ! (" + (user ? user->email : std::string()) + ")",
                LOG_CATEGORY, LOG_COLOUR);
    OnSignInSuccess.Raise();
}

void AccountManager::SignOut()
{
    m_service->SignOut();
    OnSignOutSuccess.Raise();
}

bool AccountManager::IsConnected() const
{
    return m_service->IsSignedIn();
}

std::string AccountManager::GetProfilName() const
{
    const std::optional<engine::SignInUser> user = m_service->LocalUser();
    return user ? user->name : std::string();
}

// Returns at once in every case. Repeated calls during a load return null without starting a
// second routine.
std::shared_ptr<engine::Texture> AccountManager::LoadProfilPicture()
{
    std::shared_ptr<engine::Texture> picture = m_service->ProfilePicture();
    if (picture || LoadingProfilPicture())
        return picture;
    engine::Routine routine = LoadProfilPictureRoutine(m_alive);
    // A copy is kept because the original is moved into the root; LoadingProfilPicture asks this
    // copy whether the load is done.
    m_loadProfilPictureRoutine = std::make_unique<engine::Routine>(routine);
    // On the root, so that it ends with the client; a client without one (a test) lets it run on its own.
    if (Root* root = Core::Instance().GetRoot())
        root->StartRoutine(std::move(routine));
    return picture;
}

engine::Routine AccountManager::LoadProfilPictureRoutine(std::shared_ptr<bool> a_alive)
{
    do
    {
        co_await engine::NextFrame();
        // Checked after every wait and before any member is touched, since the manager may have
        // gone during the frame.
        if (!*a_alive)
            co_return;
    } while (!m_service->ProfilePicture());
    // Cleared before the event, so handlers see the load as finished.
    m_loadProfilPictureRoutine.reset();
    OnProfilPictureLoaded.Raise();
}

} // namespace morvale
