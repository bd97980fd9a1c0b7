#include "match/mode/GameMode.h"
#include "core/events/EventArgs.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Placeholder bodies so the tree links while this family is being written; replaced wholesale.
namespace morvale
{

GameMode* GameMode::Current()
{
    return nullptr;
}
void GameMode::Enter() {}
void GameMode::Manage() {}
void GameMode::FixedManage() {}
void GameMode::Exit() {}
void GameMode::RegisterEvents() {}
void GameMode::UnregisterEvents() {}
bool GameMode::SetMatchGuid(const std::string& a_guid)
{
    return false;
}
void GameMode::MatchUpdate(EMatchState a_state, uint64_t a_time) {}
void GameMode::SetSpectatorMode(bool a_value) {}
void GameMode::Describe(engine::Class<GameMode>& a_class) {}
void GameMode::OnPlayerOptionReceive(EventArgs& a_args) {}
void GameMode::OnUpdateHandsPacketReceived() {}
void GameMode::OnFinishSyncAction() {}
void GameMode::OnServerAuth(EServerType a_serverType) {}

} // namespace morvale
