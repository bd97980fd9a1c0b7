#include "net/EncryptionManager.h"

#include <sodium.h>

#include <stdexcept>

namespace morvale
{

void EncryptionManager::Enter()
{
    // 1 means it had already been started, which is as good.
    if (sodium_init() < 0)
    {
        throw std::runtime_error("the cipher library could not be initialised");
    }
}

} // namespace morvale
