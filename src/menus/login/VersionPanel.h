#pragma once

#include "core/ui/UIPanel.h"

#include <string>

namespace engine
{
class Label;
}

namespace morvale
{

/// A corner note for testers: the live server connections, the match, and the app and server builds. It follows
/// each connect and disconnect while it is shown.
class VersionPanel : public UIPanel
{
public:
    engine::Ref<engine::Label> infoText;
    std::string matchGuidStr;
    std::string appVersionStr;
    std::string serverVersionStr;

    void OnDisplay() override;
    void OnHide() override;

    void SetServerVersion(const std::string& a_version);
    void SetMatchGuid(const std::string& a_matchGuid);
    /// Rewrites the text: one line per connection, then the match, app and server lines.
    void RefreshVersionPanel();

    static void Describe(engine::Class<VersionPanel>& a_class);
};

} // namespace morvale
