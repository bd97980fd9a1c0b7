/*
 * Reads the server clock from the network manager held by Core; without one the time is 0 and the
 * clock counts as not synchronised.
 */
#include "world/combat/ServerTime.h"

#include "core/Core.h"
#include "net/NetworkManager.h"

namespace morvale
{

uint64_t CurrentServerTime()
{
    const NetworkManager* network = Core::Instance().networkManager.get();
    return network ? network->ServerTime() : 0;
}

bool ServerClockSynchronised()
{
    const NetworkManager* network = Core::Instance().networkManager.get();
    return network && network->serverTimeInitialized();
}

float ServerMillisecondsBetween(uint64_t a_from, uint64_t a_now)
{
    return static_cast<float>(static_cast<int64_t>(a_now - a_from));
}

} // namespace morvale
