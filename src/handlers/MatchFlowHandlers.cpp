#include "handlers/HandlerGroups.h"

namespace morvale
{

// The match's flow and its results: no message of this group is bound yet, so each is read and dropped.
void BindMatchFlowHandlers(PacketManager&) {}

} // namespace morvale
