#pragma once

#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace morvale
{

class FloatingMessage;
class MessagePanel;

/// Short floating messages that stack on screen for a given time: a general stack and an in-match stack. The
/// messages are made by the message panel, which registers itself here each time it is shown.
class MessageManager
{
public:
    engine::Ref<MessagePanel> messagePanel;
    /// The messages on screen, newest first.
    std::vector<engine::Ref<FloatingMessage>> gameMessageList;
    std::vector<engine::Ref<FloatingMessage>> normalMessageList;

    /// a_duration in seconds. Dropped, with a warning, while no message panel has been shown.
    void DisplayNormalMessage(const std::string& a_message, float a_duration);
    void DisplayGameMessage(const std::string& a_message, float a_duration);
    /// Takes the message out of the stack that holds it (the general stack first). The others keep their offsets.
    void RemoveFloatingMessage(FloatingMessage& a_message);

private:
    /// Message i (0 = newest) stands i times its own height above the anchor.
    static void Restack(const std::vector<engine::Ref<FloatingMessage>>& a_list);
};

} // namespace morvale
