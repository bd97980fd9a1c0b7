#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine
{
class Label;
}

namespace morvale
{

/// Shows the text of its key on a label, in the current language, and follows language changes while enabled.
/// With no key, the label's authored text is the key.
class LocalizedText : public engine::Component
{
public:
    engine::Ref<engine::Label> textComponent;
    std::string key;

    /// Shows the key's text; the first call with no key takes the label's text as the key.
    void UpdateLoc();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Class<LocalizedText>& a_class);
};

} // namespace morvale
