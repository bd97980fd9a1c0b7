#include "handlers/HandlerGroups.h"

#include "core/Core.h"
#include "core/assets/AssetRepository.h"
#include "core/events/EventManager.h"
#include "core/log/Logger.h"
#include "core/ui/UIManager.h"
#include "match/PlayerManager.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/hud/ScoreHudWidget.h"
#include "match/lobby/GameLobbyPanel.h"
#include "match/mode/GameMode.h"
#include "match/teams/TeamManager.h"
#include "menus/login/VersionPanel.h"
#include "net/NetworkManager.h"
#include "protocol/records/MatchSetupMessages.h"
#include "world/camera/CameraArea.h"
#include "world/camera/CameraManager.h"
#include "world/combat/EntityColliderStore.h"
#include "world/terrain/TerrainManager.h"

#include <stdexcept>

namespace morvale
{

namespace
{

/// The camera area that a match starts in.
constexpr uint8_t DEFAULT_CAMERA_AREA = 0;

/// The loaded panel of that name; a panel that is not there fails the message at the step that needs it.
template <class T>
T& RequirePanel(const std::string& a_name)
{
    UIManager& ui = Need(Core::Instance().uiManager, "panel manager");
    T* panel = ui.IsLoaded(a_name) ? ui.GetPanel<T>(a_name) : nullptr;
    if (!panel)
        throw std::runtime_error("No panel " + a_name + " is loaded");
    return *panel;
}

std::shared_ptr<CameraArea> MakeCameraArea(const stc_MatchData::CameraArea& a_data)
{
    auto area = std::make_shared<CameraArea>();
    area->position = a_data.position;
    area->width = static_cast<float>(a_data.width);
    area->height = static_cast<float>(a_data.height);
    area->zoomLevels = a_data.zoomLevels;
    area->defaultZoomIndex = a_data.defaultZoomIndex;
    area->defaultCameraCenter = a_data.defaultCameraCenter;
    area->zoomFitHeight = a_data.zoomFitHeight;
    area->horizontalRestriction = a_data.horizontalRestriction;
    area->verticalRestriction = a_data.verticalRestriction;
    area->zoomRestriction = a_data.zoomRestriction;
    area->BuildCache();
    return area;
}

/// Registers every area under its position in the list, then links the neighbours, which may point forward.
void SetUpCameraAreas(CameraManager& a_camera, const std::vector<stc_MatchData::CameraArea>& a_areas)
{
    // Camera area ids are one byte: the list's reader holds at most 255 of them.
    for (size_t index = 0; index < a_areas.size(); ++index)
        a_camera.AddCameraArea(static_cast<uint8_t>(index), MakeCameraArea(a_areas[index]));
    for (size_t index = 0; index < a_areas.size(); ++index)
    {
        const std::shared_ptr<CameraArea> area = a_camera.GetCameraArea(static_cast<uint8_t>(index));
        if (!area)
            continue;
        const stc_MatchData::CameraArea& data = a_areas[index];
        area->leftArea = a_camera.GetCameraArea(data.leftCameraArea);
        area->rightArea = a_camera.GetCameraArea(data.rightCameraArea);
        area->topArea = a_camera.GetCameraArea(data.topCameraArea);
        area->downArea = a_camera.GetCameraArea(data.bottomCameraArea);
    }
    // Without an area 0 there is nothing to make current nor to centre on.
    if (!a_camera.GetCameraArea(DEFAULT_CAMERA_AREA))
    {
        Logger::Log("Match data without camera area 0: the camera stays where it is", "General", "ff7500ff");
        return;
    }
    a_camera.SetCurrentCameraArea(DEFAULT_CAMERA_AREA);
    a_camera.GoToDefaultCameraAreaCenter();
}

} // namespace

void PacketManager::stc_MatchData_Action(const stc_MatchData& a_message, _ENetPeer*)
{
    Core& core = Core::Instance();
    Need(core.networkManager, "network manager").SetTickDuration(a_message.tickDuration);
    Need(core.eventManager, "event manager").FireEvent("UpdateHandsPacketReceived");
    RequirePanel<GameLobbyPanel>("GameLobbyPanel").SetMapName(a_message.mapLabel);

    GameMode* mode = GameMode::Current();
    if (!mode)
        throw std::runtime_error("Match data outside the match mode");
    mode->SetGameTypeFlags(a_message.gameTypeFlags);
    Logger::Log("GameTypeFlags: " + std::to_string(a_message.gameTypeFlags), "General", "008000ff");

    const std::string guid = a_message.GuidText();
    Logger::Log("Match guid:\n" + guid, "General", "008000ff");
    Need(core.playerManager, "player manager").matchGuid = guid;
    RequirePanel<VersionPanel>("VersionPanel").SetMatchGuid(guid);
    // Another match's guid: the mode is leaving the match, and this one is not set up.
    if (!mode->SetMatchGuid(guid))
        return;

    TerrainManager* terrain = core.terrainManager.Get();
    if (!terrain)
    {
        Logger::Log("Match data without a terrain", "General", "ff7500ff");
        return;
    }
    terrain->LoadMap(a_message.mapPrefabName);
    terrain->VisibilitySquareSideSize(static_cast<float>(a_message.visibilityTileSize));
    terrain->VisibilityGridOffset({a_message.visibilityGridOffset.x, a_message.visibilityGridOffset.y, 0});
    terrain->SetVisibilityGridDimensions(a_message.visibilityGridWidth, a_message.visibilityGridHeight);
    terrain->ClearStaticColliders();
    for (const stc_MatchData::Collider& collider : a_message.staticColliders)
        terrain->AddStaticCollider(collider);

    // Visual ids and collider ids are positions in this match's lists, so both lists start afresh.
    AssetRepository& repository = *core.assetRepository;
    repository.ClearVisualIDs();
    for (const stc_MatchData::NameData& visual : a_message.visualIds)
        repository.AddVisualID(visual.name);
    EntityColliderStore& colliders = *core.entityColliderStore;
    colliders.ClearColliderData();
    for (const stc_MatchData::ColliderData& shapes : a_message.colliderDataList)
        colliders.AddColliderData(shapes);

    // The local team first: the teams' and the areas' colours are read against it.
    core.playerManager->teamId = a_message.teamId;
    for (size_t index = 0; index < a_message.teams.size(); ++index)
        core.teamManager->SetTeam(static_cast<uint8_t>(index), a_message.teams[index].name);
    for (const stc_MatchData::ActionAreaData& area : a_message.actionAreas)
        terrain->AddActionArea(area);

    if (CameraManager* camera = CameraManager::Instance())
        SetUpCameraAreas(*camera, a_message.cameraAreas);
    else
        Logger::Log("Match data without a camera manager", "General", "ff7500ff");

    HUDWidgetManager& widgets = HUDWidgetManager::Instance();
    const stc_MatchData::WidgetsInit& shown = a_message.widgetsInitOptions;
    widgets.DisplayWidget(EHudWidgetType::QuickAttackView, shown.attackButton);
    widgets.DisplayWidget(EHudWidgetType::QuickDefenseView, shown.defenseButton);
    widgets.DisplayWidget(EHudWidgetType::NextWave, shown.waves);
    widgets.DisplayWidget(EHudWidgetType::Score, shown.score);
    // The registered score widget is always a score widget (the registry files widgets by kind).
    if (auto* score = widgets.GetWidget<ScoreHudWidget>(EHudWidgetType::Score))
    {
        score->SetScoreRelative(shown.scoreRelative, shown.scoreMax);
        score->SetScoreUnit(shown.scoreUnit);
    }
}

void BindMatchSetupHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_MatchData_Action);
}

} // namespace morvale
