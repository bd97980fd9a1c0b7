/*
 * Fills the lobby screen with the map's name, its tutorial GIF and a box for each team. OnDisplay
 * starts with both GIF viewers hidden and the enemy area at full width; SetTutoGif then shows the
 * preview and narrows the area beside it. UpdateAllTeamBoxes reads the teams from TeamManager and
 * leaves the drawing of each one to its LobbyTeamBox.
 */
#include "match/lobby/GameLobbyPanel.h"

#include "core/Core.h"
#include "core/widgets/GifViewer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerManager.h"
#include "match/lobby/LobbyTeamBox.h"
#include "match/teams/TeamManager.h"

namespace morvale
{

namespace
{

void Show(const engine::Ref<GifViewer>& a_viewer, bool a_show)
{
    if (GifViewer* viewer = a_viewer.Get())
        viewer->GetObject().SetActive(a_show);
}

} // namespace

void GameLobbyPanel::Describe(engine::Class<GameLobbyPanel>& a_class)
{
    a_class.Field("alliesLobbyTeamBox", &GameLobbyPanel::alliesLobbyTeamBox)
        .Field("enemiesLobbyTeamBox", &GameLobbyPanel::enemiesLobbyTeamBox)
        .Field("enemyTeamsRTrsf", &GameLobbyPanel::enemyTeamsRTrsf)
        .Field("previewGifViewer", &GameLobbyPanel::previewGifViewer)
        .Field("fullscreenGifViewer", &GameLobbyPanel::fullscreenGifViewer)
        .Field("mapName", &GameLobbyPanel::mapName)
        .Operation("DisplayFullscreenTutoGif", &GameLobbyPanel::DisplayFullscreenTutoGif);
}

void GameLobbyPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    Show(previewGifViewer, false);
    Show(fullscreenGifViewer, false);
    SetEnemyAreaRight(0);
}

void GameLobbyPanel::SetEnemyAreaRight(float a_offset)
{
    // The right edge is the x of the maximum offset; y is read back and passed on so that the
    // area's height stays as it was.
    if (engine::RectTransform* area = enemyTeamsRTrsf.Get())
        area->SetOffsetMax({a_offset, area->OffsetMax().y});
}

void GameLobbyPanel::SetTutoGif(const std::shared_ptr<GifData>& a_gif)
{
    // Both viewers load the same GIF, so DisplayFullscreenTutoGif only has to show the second one.
    if (GifViewer* preview = previewGifViewer.Get())
        preview->LoadGif(a_gif);
    if (GifViewer* fullscreen = fullscreenGifViewer.Get())
        fullscreen->LoadGif(a_gif);
    Show(previewGifViewer, true);
    Show(fullscreenGifViewer, false);
    SetEnemyAreaRight(PREVIEW_OFFSET);
}

void GameLobbyPanel::DisplayFullscreenTutoGif(bool a_value)
{
    Show(fullscreenGifViewer, a_value);
    // The reset comes on opening and on closing alike, whatever a_value is.
    if (GifViewer* fullscreen = fullscreenGifViewer.Get())
        fullscreen->Reset();
}

void GameLobbyPanel::SetMapName(const std::string& a_mapName)
{
    engine::Label& label = *mapName;
    // An empty name hides the whole frame, not just the text, so no empty frame stays on screen.
    if (engine::Transform* frame = label.GetTransform().Parent())
        frame->GetObject().SetActive(!a_mapName.empty());
    label.SetText(a_mapName);
}

void GameLobbyPanel::UpdateAllTeamBoxes()
{
    Core& core = Core::Instance();
    const uint8_t localTeam = core.playerManager->teamId;
    // Counts enemy teams only, so the local team leaves no gap: with two enemy boxes, local team 1
    // and teams 0, 1, 2, 3 in order, team 0 takes box 0, team 2 box 1, and team 3 none.
    size_t enemyBox = 0;
    for (const std::shared_ptr<TeamInfo>& team : core.teamManager->GetAllTeams())
    {
        LobbyTeamBox* box = nullptr;
        if (team->teamId == localTeam)
            box = alliesLobbyTeamBox.Get();
        else if (enemyBox < enemiesLobbyTeamBox.size())
            box = enemiesLobbyTeamBox[enemyBox++].Get();
        // Enemy teams beyond the template's boxes are not shown.
        if (!box)
            continue;
        box->GetObject().SetActive(true);
        box->UpdateTeam(*team);
    }
}

} // namespace morvale
