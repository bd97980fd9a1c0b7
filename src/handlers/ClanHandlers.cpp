#include "handlers/HandlerGroups.h"

namespace morvale
{

// Clans and the player's data: no message of this group is bound yet, so each is read and dropped.
void BindClanHandlers(PacketManager&) {}

} // namespace morvale
