#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{

class Texture;

/// What a sign-in asks of the platform account besides the user's name.
struct SignInRequest
{
    bool email = false;
    bool idToken = false;
    bool serverAuthCode = false;
    /// Asks for a new server code even when one was given before.
    bool forceRefreshAuthCode = false;
    /// The service writes its own diagnostics.
    bool debugLog = false;
};

/// The signed-in user as the platform knows them. Fields that were not asked for stay empty.
struct SignInUser
{
    std::string name;
    std::string email;
    /// Proof of identity for a server. A secret: never logged.
    std::string idToken;
    std::string serverAuthCode;
};

/// The platform's account sign-in, one local user at a time. Answers always come on a later frame than the call that
/// asked, from the engine's routines, and never after the service is gone.
class SignInService
{
public:
    virtual ~SignInService() = default;

    /// Takes effect for the next sign-in.
    virtual void Configure(const SignInRequest& a_request) = 0;
    /// Asks the user to sign in; a_done(true) once signed in, a_done(false) if refused or impossible.
    virtual void Authenticate(std::function<void(bool)> a_done) = 0;
    /// Signed out at once.
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    /// Empty while nobody is signed in.
    virtual std::optional<SignInUser> LocalUser() const = 0;
    /// The user's picture, or none: while nobody is signed in, while it is still on its way, or when there is none.
    virtual std::shared_ptr<Texture> ProfilePicture() const = 0;
};

/// How the desktop's stand-in for a sign-in service behaves.
struct LocalSignInOptions
{
    /// The account's name; empty for the desktop user's own (the password database, else $USER).
    std::string userName;
    /// Every sign-in is refused, as when the user cancels.
    bool refuse = false;
    /// A picture is drawn for the user; otherwise the account has none.
    bool picture = true;
    /// Frames between a sign-in and its picture's arrival (at least 1).
    int pictureDelayFrames = 1;
};

/// The sign-in on a desktop, where no platform account exists: the user signed in is the one running the program.
/// No server is contacted; the e-mail address is a local one and the tokens are random, so they prove nothing.
/// A sign-in fails when refused by option or when no user name can be found.
class LocalSignIn : public SignInService
{
public:
    explicit LocalSignIn(LocalSignInOptions a_options = {});
    ~LocalSignIn() override;

    void Configure(const SignInRequest& a_request) override;
    void Authenticate(std::function<void(bool)> a_done) override;
    void SignOut() override;
    bool IsSignedIn() const override { return m_user.has_value(); }
    std::optional<SignInUser> LocalUser() const override { return m_user; }
    std::shared_ptr<Texture> ProfilePicture() const override;

    /// The desktop user's name, empty when the system gives none.
    static std::string SystemUserName();
    /// A 64-pixel square picture for a name: a disc in a colour taken from the name, with a ring. The same name always
    /// gives the same pixels.
    static std::shared_ptr<Texture> DrawPicture(const std::string& a_name);

private:
    struct Shared;

    /// Decides a pending sign-in; true when the user is now signed in.
    bool Answer();

    LocalSignInOptions m_options;
    SignInRequest m_request;
    std::optional<SignInUser> m_user;
    /// Kept across sign-ins unless a new one is asked for.
    std::string m_authCode;
    /// Reached by the answering routines; they do nothing once the service is gone.
    std::shared_ptr<Shared> m_shared;
};

} // namespace engine
