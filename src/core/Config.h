#pragma once

#include "engine/scene/Class.h"

#include <cstdint>
#include <string>

namespace morvale
{

/// The configuration data object: versions sent to the servers and shown in reports.
class Config : public engine::Reflected
{
public:
    /// Sent to the version check and used as the content folder of the asset bundles.
    uint32_t assetBundleVersion = 0;
    /// Read by the web API client.
    uint32_t apiVersion = 0;
    /// Build labels attached to crash reports; serverVersion is replaced by what the server reports.
    std::string appVersion;
    std::string serverVersion;

    /// Base addresses of the web API and of the content server. Set in the data object, overridden by the command
    /// line.
    std::string apiUrl;
    std::string contentUrl;

    static void Describe(engine::Class<Config>& a_class)
    {
        a_class.Field("assetBundleVersion", &Config::assetBundleVersion)
            .Field("apiVersion", &Config::apiVersion)
            .Field("appVersion", &Config::appVersion)
            .Field("serverVersion", &Config::serverVersion)
            .Field("apiUrl", &Config::apiUrl)
            .Field("contentUrl", &Config::contentUrl);
    }
};

} // namespace morvale
