/*
 * Gives handlers the current entity and network managers by reference and throws
 * std::runtime_error when one is missing, so that callers need no null test of their own.
 */
#include "handlers/HandlerGroups.h"

#include "core/Core.h"
#include "net/NetworkManager.h"
#include "world/entities/EntityManager.h"

namespace morvale
{

EntityManager& Entities()
{
    EntityManager* manager = EntityManager::Current();
    if (manager == nullptr)
        throw std::runtime_error("no entity manager: the battlefield is not loaded");
    return *manager;
}

const NetworkManager& Network()
{
    const NetworkManager* network = Core::Instance().networkManager.get();
    if (network == nullptr)
        throw std::runtime_error("no network manager");
    return *network;
}

} // namespace morvale
