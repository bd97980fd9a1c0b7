/*
 * Keeps a label's text in step with the current language by subscribing to LocalizationManager
 * between OnEnable and OnDisable.
 */
#include "core/loc/LocalizedText.h"

#include "core/loc/LocalizationManager.h"
#include "engine/ui/Label.h"

namespace morvale
{

void LocalizedText::Describe(engine::Class<LocalizedText>& a_class)
{
    a_class.Field("textComponent", &LocalizedText::textComponent)
        .Field("key", &LocalizedText::key)
        .Operation("UpdateLoc", &LocalizedText::UpdateLoc);
}

void LocalizedText::OnEnable()
{
    LocalizationManager& localization = LocalizationManager::Instance();
    // Removed first, so that enabling twice never subscribes twice.
    localization.OnLanguageChange.Remove(this, &LocalizedText::UpdateLoc);
    localization.OnLanguageChange.Add(this, &LocalizedText::UpdateLoc);
    // A language loaded while this was disabled raised no call here, so the text is refreshed now.
    UpdateLoc();
}

void LocalizedText::OnDisable()
{
    LocalizationManager::Instance().OnLanguageChange.Remove(this, &LocalizedText::UpdateLoc);
}

void LocalizedText::UpdateLoc()
{
    engine::Label* label = textComponent.Get();
    if (!label)
        return;
    // The key must be taken before SetText overwrites the label, or the next language change would
    // look up a translated text.
    if (key.empty())
        key = label->text;
    label->SetText(LocalizationManager::Instance().GetLoc(key));
}

} // namespace morvale
