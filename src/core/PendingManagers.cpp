// Stand-in definitions of the managers whose own sources are not in this tree yet, so that the client and the
// packer link. Each does nothing; the real classes replace this file.
#include "core/assets/AssetRepository.h"
#include "core/audio/AudioManager.h"
#include "core/colors/ColorManager.h"
#include "core/loc/LocalizationManager.h"

namespace morvale
{

void AudioManager::Init() {}
void AudioManager::FixedManage() {}
void ColorManager::Init() {}
void AssetRepository::Enter() {}

LocalizationManager& LocalizationManager::Instance()
{
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::LoadLanguage(const std::string&, ELanguage) {}

} // namespace morvale
