#include "handlers/HandlerGroups.h"

namespace morvale
{

// Debug answers: no message of this group is bound yet, so each is read and dropped.
void BindDebugHandlers(PacketManager&) {}

} // namespace morvale
