#include "handlers/HandlerGroups.h"

namespace morvale
{

// The HUD, the economy and the camera: no message of this group is bound yet, so each is read and dropped.
void BindHudHandlers(PacketManager&) {}

} // namespace morvale
