#include "handlers/HandlerGroups.h"

namespace morvale
{

// Entities, on their tick: no message of this group is bound yet, so each is read and dropped.
void BindEntityHandlers(PacketManager&) {}

} // namespace morvale
