#include "handlers/HandlerGroups.h"

namespace morvale
{

// Match lists, creation, joining and matchmaking: no message of this group is bound yet, so each is read and dropped.
void BindMatchmakingHandlers(PacketManager&) {}

} // namespace morvale
