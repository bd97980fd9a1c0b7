#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>

namespace engine
{
class SignInService;
class Texture;
} // namespace engine

namespace morvale
{

/// The player's platform account: signs in and out of the device's sign-in service, and gives the user's name and
/// picture. The game's own account is the web API's; this one is offered beside it and grants nothing.
class AccountManager
{
public:
    /// The settings key set to 1 once a sign-in has succeeded.
    static constexpr const char* AUTO_CONNECTION_KEY = "DeviceAccountAutoConnexion";

    /// Over the desktop's local sign-in.
    AccountManager();
    explicit AccountManager(std::unique_ptr<engine::SignInService> a_service);
    ~AccountManager();
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    engine::Event<> OnSignInSuccess;
    engine::Event<> OnSignOutSuccess;
    engine::Event<> OnProfilPictureLoaded;

    /// Asks the service for the e-mail address, an identity token and a server code (not forced anew), with its own
    /// diagnostics on.
    void Init();
    /// Nothing when a user is signed in already; else the user is asked to sign in, answering to SignInCallback.
    void SignIn();
    void SignInCallback(bool a_success);
    void SignOut();
    bool IsConnected() const;
    /// Empty while nobody is signed in.
    std::string GetProfilName() const;
    /// The user's picture, or none while it is on its way: then OnProfilPictureLoaded is raised on the first frame it
    /// is there.
    std::shared_ptr<engine::Texture> LoadProfilPicture();

    engine::SignInService& Service() { return *m_service; }
    bool LoadingProfilPicture() const { return m_loadProfilPictureRoutine && !m_loadProfilPictureRoutine->IsDone(); }

private:
    engine::Routine LoadProfilPictureRoutine(std::shared_ptr<bool> a_alive);

    std::unique_ptr<engine::SignInService> m_service;
    std::unique_ptr<engine::Routine> m_loadProfilPictureRoutine;
    /// False once this manager is gone, for the routine that may outlive it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace morvale
