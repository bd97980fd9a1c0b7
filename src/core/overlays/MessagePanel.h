#pragma once

#include "core/ui/UIPanel.h"

#include <string>

namespace engine
{
class RectTransform;
}

namespace morvale
{

class FloatingMessage;

/// The panel that floating messages appear in: one template and one anchor per stack. Shown, it becomes the message
/// manager's panel.
class MessagePanel : public UIPanel
{
public:
    /// Inactive objects of the panel's tree that each message is copied from.
    engine::Ref<FloatingMessage> gameMessagePrefab;
    engine::Ref<FloatingMessage> normalMessagePrefab;
    engine::Ref<engine::RectTransform> gameMessageAnchor;
    engine::Ref<engine::RectTransform> normalMessageAnchor;

    void OnDisplay() override;
    void OnHide() override;

    /// A new message of that stack, placed under its anchor, initialised and active; null without a template.
    FloatingMessage* CreateNormalFloatingMessage(const std::string& a_message, float a_duration);
    FloatingMessage* CreateGameFloatingMessage(const std::string& a_message, float a_duration);

    static void Describe(engine::Class<MessagePanel>& a_class);

private:
    static FloatingMessage* Create(FloatingMessage* a_prefab, engine::RectTransform* a_anchor,
                                   const std::string& a_message, float a_duration);
};

} // namespace morvale
