#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine
{
class Transform;
class WebView;
} // namespace engine

namespace morvale
{

/// The host of the news page's web view. On its first activation it works out the page's margins on screen from four
/// reference points, makes the view, and shows either a web address or a local page, which it first copies with its
/// picture from the game's read-only data folder into the writable one.
class CoreWebView : public engine::Component
{
public:
    /// A web address, or the file name of a local page ending in ".html".
    std::string Url;
    /// Lower-left and upper-right corners of the area the page covers, and of the whole screen.
    engine::Ref<engine::Transform> min;
    engine::Ref<engine::Transform> max;
    engine::Ref<engine::Transform> refMin;
    engine::Ref<engine::Transform> refMax;

    /// Screen pixels, computed when the view starts.
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;

    /// Shows or hides the view once it exists; before that, nothing.
    void SetVisibility(bool a_visible);
    /// The view, once made.
    engine::WebView* View() const;
    /// The diagnostic lines of the view, in order: loading, failures, the user agent.
    const std::vector<std::string>& Messages() const { return m_messages; }
    /// Done copying and loading (whatever came of it).
    bool Started() const { return m_started; }

    /// What the view says it is, as a browser's user agent would.
    static std::string UserAgent();
    /// Where the game's own files lie: <exe dir>/../data unless set (tests).
    static std::filesystem::path ReadOnlyDataFolder();
    static void SetReadOnlyDataFolder(std::filesystem::path a_folder);

    void OnEnable() override;
    void OnDestroy() override;

    static void Describe(engine::Class<CoreWebView>& a_class);

private:
    engine::Routine StartView();
    void ComputeMargins();
    void CreateView();
    void Message(std::string a_text);

    engine::Ref<engine::Object> m_viewObject;
    bool m_launched = false;
    bool m_started = false;
    bool m_visible = true;
    std::vector<std::string> m_messages;
};

} // namespace morvale
