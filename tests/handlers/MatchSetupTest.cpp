/*
 * Checks what a match data record sets up, and what it leaves alone when it is incomplete, belongs
 * to another match or arrives outside match mode. A single record reaches many places, so the
 * tests read the lobby panel, the score widget, the team register, the visual id and collider
 * lists, the terrain and the camera. The steps run in an order that matters: some come before the
 * check of the match guid and some after it, and the test with a second guid pins down which.
 */
#include "MatchFixture.h"

#include "core/assets/AssetRepository.h"
#include "core/overlays/PopUpPanel.h"
#include "core/util/TempStorage.h"
#include "core/widgets/GifViewer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/hud/ScoreHudWidget.h"
#include "match/lobby/GameLobbyPanel.h"
#include "match/teams/TeamManager.h"
#include "world/camera/CameraManager.h"
#include "world/combat/EntityColliderStore.h"
#include "world/terrain/TerrainManager.h"

namespace morvale::testing
{
namespace
{

using MatchSetupTest = MatchFixture;

TEST_F(MatchSetupTest, AMatchDataSetsUpTheLobbyTheTeamsTheIdListsAndTheCamera)
{
    EnterMatch();
    Core& core = Core::Instance();
    // The local player is put in team 1, so a mix-up between the player's team and the numbering
    // of the list would show.
    stc_MatchData data = Duel(0x00, 1);
    data.widgetsInitOptions.score = true;
    data.widgetsInitOptions.scoreRelative = false;
    data.widgetsInitOptions.scoreMax = 30;
    // Unit 6 is the number of EScoreUnit::Kills, which the storage is expected to hold afterwards.
    data.widgetsInitOptions.scoreUnit = 6;
    Feed(data);
    Frames(2);

    EXPECT_EQ(NewReports(), 0);
    // The registered score widget takes the match's settings.
    auto* score = HUDWidgetManager::Instance().GetWidget<ScoreHudWidget>(EHudWidgetType::Score);
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(HUDWidgetManager::Instance().IsWidgetActive(EHudWidgetType::Score));
    EXPECT_FALSE(score->relativeScore);
    EXPECT_FLOAT_EQ(score->maxScore, 30);
    EXPECT_EQ(core.tempStorage->scoreUnit, EScoreUnit::Kills);
    // The guid is the sixteen bytes in the order received, as lower case hex, with no group
    // swapped: 00, 11, 22, 33 become "00112233".
    EXPECT_EQ(core.playerManager->matchGuid, "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(GameMode::Current()->MatchGuid(), core.playerManager->matchGuid);
    EXPECT_EQ(core.networkManager->Clock().TickDuration(), 50);

    GameLobbyPanel& lobby = Panel<GameLobbyPanel>("GameLobbyPanel");
    EXPECT_EQ(lobby.mapName->text, "Dusty Crossing");
    EXPECT_TRUE(lobby.mapName->GetTransform().Parent()->GetObject().ActiveSelf());
    // The duel map brings its tutorial: the preview stands beside the enemy boxes.
    EXPECT_TRUE(lobby.previewGifViewer->GetObject().ActiveSelf());
    EXPECT_EQ(lobby.enemyTeamsRTrsf->OffsetMax().x, GameLobbyPanel::PREVIEW_OFFSET);

    // Teams are numbered by their place in the list, whatever the local team.
    EXPECT_EQ(core.playerManager->teamId, 1);
    ASSERT_EQ(core.teamManager->GetAllTeams().size(), 2u);
    EXPECT_EQ(core.teamManager->GetTeamInfoById(0)->teamName, "Coyotes");
    EXPECT_EQ(core.teamManager->GetTeamInfoById(1)->teamName, "Rattlers");

    ASSERT_NE(core.terrainManager.Get(), nullptr);
    ASSERT_NE(core.terrainManager->Map(), nullptr);
    // A match at position 0 means "starts with", so a loaded map whose object name carries a
    // suffix passes too.
    EXPECT_EQ(core.terrainManager->Map()->name.rfind("Map_Duel_01", 0), 0u);

    // A repeated name is a second visual id; a second match data of the same match starts both lists afresh.
    const std::vector<std::string> visuals{"Unit_Farmer_01", "Unit_Dog_01", "Unit_Farmer_01"};
    EXPECT_EQ(core.assetRepository->GetVisualIdCollection(), visuals);
    EXPECT_EQ(core.entityColliderStore->ColliderDataCount(), 2u);
    // The same guid is accepted a second time. If the lists were only added to, there would be six
    // visual ids and four colliders.
    Feed(Duel(0x00, 1));
    EXPECT_EQ(core.assetRepository->GetVisualIdCollection(), visuals);
    EXPECT_EQ(core.entityColliderStore->ColliderDataCount(), 2u);

    CameraManager& camera = *CameraManager::Instance();
    const auto west = camera.GetCameraArea(0);
    const auto east = camera.GetCameraArea(1);
    ASSERT_TRUE(west && east);
    EXPECT_EQ(camera.CurrentCameraArea(), west);
    // Neighbours are weak links, hence the lock; with strong ones, an area that names itself would
    // keep itself alive.
    EXPECT_EQ(west->leftArea.lock(), west) << "an area may be its own neighbour";
    EXPECT_EQ(west->rightArea.lock(), east);
    EXPECT_EQ(east->leftArea.lock(), west);
    EXPECT_EQ(west->topArea.lock(), nullptr) << "an id of no area gives no neighbour";
    // The position is the centre of the area: -20 minus half of the width of 40 gives -40.
    EXPECT_FLOAT_EQ(west->xMin, -40);
    EXPECT_FLOAT_EQ(camera.PrecisePosition().x, -25) << "the camera stands on area 0's default centre";
    EXPECT_EQ(NewReports(), 0);
}

TEST_F(MatchSetupTest, AMatchDataWithoutCameraAreaZeroLeavesTheCameraAloneAndReportsNothing)
{
    EnterMatch();
    stc_MatchData data = Duel();
    // Without areas there is no area 0 to stand on. The camera step has to be skipped without
    // stopping the steps around it.
    data.cameraAreas.clear();
    Feed(data);
    Frames(2);
    EXPECT_EQ(NewReports(), 0);
    EXPECT_EQ(CameraManager::Instance()->CurrentCameraArea(), nullptr);
    EXPECT_EQ(Core::Instance().teamManager->GetAllTeams().size(), 2u) << "the rest of the set-up is done";
}

TEST_F(MatchSetupTest, AnotherMatchsGuidLeavesTheMatchWithoutSettingUpItsWorld)
{
    EnterMatch();
    Core& core = Core::Instance();
    Feed(Duel(0x00));
    // The same duel under another guid, which the client takes for a different match.
    stc_MatchData restarted = Duel(0x01);
    // One name instead of three, so the size checked below tells whether the old list was
    // replaced.
    restarted.visualIds = {{"Unit_Rider_01"}};
    Feed(restarted);

    EXPECT_EQ(NewReports(), 0) << "a refused guid stops quietly";
    EXPECT_EQ(core.assetRepository->GetVisualIdCollection().size(), 3u) << "the world set-up is not done";
    // The player manager already holds the new guid although the match was refused. The last byte
    // is 00 because 0x01 + 15 x 0x11 is 0x100, cut to one byte.
    EXPECT_EQ(core.playerManager->matchGuid, "01122334-4556-6778-899a-abbccddeef00") << "steps before the guard ran";
    ASSERT_NE(core.popupPanel(), nullptr);
    EXPECT_TRUE(core.popupPanel()->IsPopUpShown());
    // The popup is there at once, but leaving takes frames, so the emptied team register and the
    // reset clock can only be checked after this wait.
    ASSERT_TRUE(RunUntil([] { return ModeName() == "StartMode"; }));
    EXPECT_TRUE(core.teamManager->GetAllTeams().empty()) << "leaving the match empties the register";
    EXPECT_EQ(core.networkManager->ServerTime(), 0u);
}

TEST_F(MatchSetupTest, AMatchDataOutsideTheMatchModeFailsAndIsReported)
{
    EnterMatch();
    Core::Instance().modeManager->ChangeMode("StartMode");
    ASSERT_TRUE(RunUntil([] { return ModeName() == "StartMode"; }));
    const int before = Reports();
    Feed(Duel());
    // Exactly one more: the failure is caught and reported once, while Feed still sees the packet
    // as received.
    EXPECT_EQ(Reports(), before + 1);
    EXPECT_TRUE(Core::Instance().teamManager->GetAllTeams().empty());
}

} // namespace
} // namespace morvale::testing
