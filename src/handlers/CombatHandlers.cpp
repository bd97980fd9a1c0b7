#include "handlers/HandlerGroups.h"

namespace morvale
{

// Combat feedback: no message of this group is bound yet, so each is read and dropped.
void BindCombatHandlers(PacketManager&) {}

} // namespace morvale
