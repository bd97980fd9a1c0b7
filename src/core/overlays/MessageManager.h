#pragma once

namespace morvale
{

/// Short floating messages that stack on screen for a given time: a general stack and an in-match stack.
class MessageManager
{
};

} // namespace morvale
