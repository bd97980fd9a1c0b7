#include "handlers/HandlerGroups.h"

namespace morvale
{

// Card play, the collection and the hands: no message of this group is bound yet, so each is read and dropped.
void BindCardHandlers(PacketManager&) {}

} // namespace morvale
