/*
 * Keeps two independent stacks of floating messages and sets each one's height in its stack. A
 * display call has the panel create the message, pushes it at the front and restacks that list. A
 * message that finishes calls RemoveFloatingMessage itself, and the gap it leaves closes at the
 * next push to the same stack.
 */
#include "core/overlays/MessageManager.h"

#include "core/log/Logger.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessagePanel.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace morvale
{

namespace
{

using MessageList = std::vector<engine::Ref<FloatingMessage>>;

bool Erase(MessageList& a_list, const FloatingMessage& a_message)
{
    const auto found = std::find(a_list.begin(), a_list.end(), &a_message);
    if (found == a_list.end())
        return false;
    a_list.erase(found);
    return true;
}

void Push(MessageList& a_list, FloatingMessage* a_message)
{
    // The panel returns null when it lacks the template or the anchor; the stack then stays as it
    // was.
    if (!a_message)
        return;
    // Messages destroyed by other means (a scene change) leave the stack here rather than leaving holes in it.
    std::erase_if(a_list, [](const engine::Ref<FloatingMessage>& a_entry) { return !a_entry; });
    // Inserting at the front gives the newest message index 0, which Restack places at the anchor
    // itself.
    a_list.insert(a_list.begin(), a_message);
}

} // namespace

void MessageManager::DisplayNormalMessage(const std::string& a_message, float a_duration)
{
    MessagePanel* panel = messagePanel.Get();
    if (!panel)
    {
        Logger::LogWarning("No message panel to show \"" + a_message + "\"", "Core", "ff7500ff");
        return;
    }
    Push(normalMessageList, panel->CreateNormalFloatingMessage(a_message, a_duration));
    Restack(normalMessageList);
}

void MessageManager::DisplayGameMessage(const std::string& a_message, float a_duration)
{
    MessagePanel* panel = messagePanel.Get();
    if (!panel)
    {
        Logger::LogWarning("No message panel to show \"" + a_message + "\"", "Core", "ff7500ff");
        return;
    }
    Push(gameMessageList, panel->CreateGameFloatingMessage(a_message, a_duration));
    Restack(gameMessageList);
}

void MessageManager::RemoveFloatingMessage(FloatingMessage& a_message)
{
    if (!Erase(normalMessageList, a_message))
        Erase(gameMessageList, a_message);
}

void MessageManager::Restack(const MessageList& a_list)
{
    for (size_t i = 0; i < a_list.size(); ++i)
        if (FloatingMessage* message = a_list[i].Get())
            message->offset = {0, static_cast<float>(i) * message->rTrsf().Size().y};
}

} // namespace morvale
