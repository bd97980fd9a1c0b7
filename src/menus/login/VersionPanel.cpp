/*
 * Builds the version note, a single label text made of the live connections, the match guid and
 * the app and server versions. Each setter stores its finished line and calls RefreshVersionPanel,
 * which puts the whole text together again. Connections are not watched, so a change in them shows
 * up at the next refresh, which other code can ask for through REFRESH_EVENT while the panel is
 * displayed.
 */
#include "menus/login/VersionPanel.h"

#include "core/Config.h"
#include "core/Core.h"
#include "core/events/EventManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "menus/login/LoginServices.h"

#include <fmt/format.h>

namespace morvale
{

namespace
{

constexpr const char* REFRESH_EVENT = "RefreshVersionPanel";

const char* ServerTypeName(EServerType a_type)
{
    switch (a_type)
    {
    case EServerType::Home:
        return "Home";
    case EServerType::Game:
        return "Game";
    }
    // Reached by a value outside the listed enumerators, which a cast can produce.
    return "Unknown";
}

} // namespace

void VersionPanel::Describe(engine::Class<VersionPanel>& a_class)
{
    a_class.Field("infoText", &VersionPanel::infoText)
        .Operation("SetServerVersion", &VersionPanel::SetServerVersion)
        .Operation("SetMatchGuid", &VersionPanel::SetMatchGuid)
        .Operation("RefreshVersionPanel", &VersionPanel::RefreshVersionPanel);
}

void VersionPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    const Config* config = Core::Instance().config();
    appVersionStr = "App Version: " + (config ? config->appVersion : std::string{});
    RefreshVersionPanel();
    // Paired with the removal in OnHide, so a hidden panel no longer answers the event.
    if (EventManager* events = Core::Instance().eventManager.get())
        events->RegisterEvent(REFRESH_EVENT, this, &VersionPanel::RefreshVersionPanel);
}

void VersionPanel::OnHide()
{
    UIPanel::OnHide();
    if (EventManager* events = Core::Instance().eventManager.get())
        events->UnregisterEvent(REFRESH_EVENT, this, &VersionPanel::RefreshVersionPanel);
}

void VersionPanel::SetServerVersion(const std::string& a_version)
{
    serverVersionStr = "Server Version: " + a_version;
    RefreshVersionPanel();
}

void VersionPanel::SetMatchGuid(const std::string& a_matchGuid)
{
    matchGuidStr = "MatchGuid: " + a_matchGuid;
    RefreshVersionPanel();
}

void VersionPanel::RefreshVersionPanel()
{
    std::string connections;
    // A port of 8080 on a home server at "host" gives "(Home) - host : 8080". Without services the
    // list stays empty and the other lines are still shown.
    if (const LoginServices* services = LoginServices::Installed())
        for (const LoginServices::Connection& connection : services->Connections())
            connections += fmt::format("({0}) - {1} : {2}\n", ServerTypeName(connection.type), connection.address,
                                       connection.port);
    // Each connection ends with its own line break, so the extra one leaves a blank line before
    // the match guid.
    if (engine::Label* label = infoText.Get())
        label->SetText(connections + "\n" + matchGuidStr + "\n" + appVersionStr + "\n" + serverVersionStr);
}

} // namespace morvale
