/*
 * Makes the floating messages that the message manager stacks. Being displayed registers the panel
 * with the manager, which then asks it for messages of either kind. Both kinds go through Create,
 * differing only in template and anchor.
 */
#include "core/overlays/MessagePanel.h"

#include "core/Core.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessageManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace morvale
{

void MessagePanel::Describe(engine::Class<MessagePanel>& a_class)
{
    a_class.Field("gameMessagePrefab", &MessagePanel::gameMessagePrefab)
        .Field("normalMessagePrefab", &MessagePanel::normalMessagePrefab)
        .Field("gameMessageAnchor", &MessagePanel::gameMessageAnchor)
        .Field("normalMessageAnchor", &MessagePanel::normalMessageAnchor);
}

void MessagePanel::OnDisplay()
{
    UIPanel::OnDisplay();
    if (MessageManager* messages = Core::Instance().messageManager.get())
        messages->messagePanel = this;
}

void MessagePanel::OnHide()
{
    // The manager's reference is left in place, so messages requested after hiding still go to
    // this panel.
    UIPanel::OnHide();
}

FloatingMessage* MessagePanel::CreateNormalFloatingMessage(const std::string& a_message, float a_duration)
{
    return Create(normalMessagePrefab.Get(), normalMessageAnchor.Get(), a_message, a_duration);
}

FloatingMessage* MessagePanel::CreateGameFloatingMessage(const std::string& a_message, float a_duration)
{
    return Create(gameMessagePrefab.Get(), gameMessageAnchor.Get(), a_message, a_duration);
}

FloatingMessage* MessagePanel::Create(FloatingMessage* a_prefab, engine::RectTransform* a_anchor,
                                      const std::string& a_message, float a_duration)
{
    if (!a_prefab || !a_anchor)
        return nullptr;
    engine::Object& copy = engine::World::Get().Copy(a_prefab->GetObject(), &a_anchor->GetObject());
    FloatingMessage* message = copy.Get<FloatingMessage>();
    // Initialised while still inactive like its template, so the text and position are set before
    // the message is activated. The zero target is the anchor's origin; the manager adds the stack
    // offset afterwards.
    message->Init(a_duration, a_message, {0, 0});
    copy.SetActive(true);
    return message;
}

} // namespace morvale
