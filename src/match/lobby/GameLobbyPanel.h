#pragma once

#include "core/ui/UIPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Label;
class RectTransform;
} // namespace engine

namespace morvale
{

class GifData;
class GifViewer;
class LobbyTeamBox;

/// The screen before the fight: the local team's box and one box per enemy team, the map's name, and a preview of the
/// map's tutorial that opens full screen. Named "GameLobbyPanel".
class GameLobbyPanel : public UIPanel
{
public:
    /// The enemy area's right edge while the tutorial preview stands beside it.
    static constexpr float PREVIEW_OFFSET = -200;

    engine::Ref<LobbyTeamBox> alliesLobbyTeamBox;
    /// As many as the lobby can show enemy teams; the teams beyond are not shown.
    std::vector<engine::Ref<LobbyTeamBox>> enemiesLobbyTeamBox;
    engine::Ref<engine::RectTransform> enemyTeamsRTrsf;
    engine::Ref<GifViewer> previewGifViewer;
    engine::Ref<GifViewer> fullscreenGifViewer;
    /// Its parent object frames it.
    engine::Ref<engine::Label> mapName;

    void OnDisplay() override;

    void SetTutoGif(const std::shared_ptr<GifData>& a_gif);
    void DisplayFullscreenTutoGif(bool a_value);
    void SetMapName(const std::string& a_mapName);
    void UpdateAllTeamBoxes();

    static void Describe(engine::Class<GameLobbyPanel>& a_class);

private:
    void SetEnemyAreaRight(float a_offset);
};

} // namespace morvale
