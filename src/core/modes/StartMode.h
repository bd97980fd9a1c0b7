#pragma once

#include "core/modes/AbstractMode.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvale
{

/// The mode of the login and menu screens.
class StartMode : public AbstractMode
{
public:
    /// A choice of the developer server picker: a web API.
    struct ApiInfo
    {
        std::string name;
        std::string address;
        static void Describe(engine::Class<ApiInfo>& a_class)
        {
            a_class.Field("name", &ApiInfo::name).Field("address", &ApiInfo::address);
        }
    };
    /// A choice of the developer server picker: a home server.
    struct HomeServerInfo
    {
        std::string name;
        std::string address;
        uint16_t port = 0;
        static void Describe(engine::Class<HomeServerInfo>& a_class)
        {
            a_class.Field("name", &HomeServerInfo::name)
                .Field("address", &HomeServerInfo::address)
                .Field("port", &HomeServerInfo::port);
        }
    };

    std::vector<ApiInfo> apis;
    std::vector<HomeServerInfo> servers;
    /// Set in the scene, read by nothing.
    std::shared_ptr<engine::AudioClip> menuMusic;
    bool navUp = false;

    /// Shows the loading screen, then leaves as every mode does.
    void Exit() override;

    static void Describe(engine::Class<StartMode>& a_class)
    {
        a_class.Field("apis", &StartMode::apis)
            .Field("servers", &StartMode::servers)
            .Field("menuMusic", &StartMode::menuMusic)
            .Field("navUp", &StartMode::navUp);
    }
};

/// The state into which the client goes when it can no longer talk with the servers: the update-required screen.
class UpdateRequestedState : public AbstractState
{
public:
    void Enter() override;
};

} // namespace morvale
