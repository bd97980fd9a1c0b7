#include "handlers/HandlerGroups.h"

namespace morvale
{

// The match set-up: no message of this group is bound yet, so each is read and dropped.
void BindMatchSetupHandlers(PacketManager&) {}

} // namespace morvale
