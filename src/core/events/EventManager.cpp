#include "core/events/EventManager.h"

#include "core/log/Logger.h"

namespace morvale
{

void EventManager::FireEvent(std::string_view a_name, EventArgs* a_args)
{
    // The list that stood when the firing began: handlers may register or unregister while it runs.
    if (a_args)
        if (const auto found = m_bindedEventsWithArgs.find(a_name); found != m_bindedEventsWithArgs.end())
        {
            const auto entries = found->second;
            for (const auto& entry : entries)
                entry.call(*a_args);
            return;
        }
    if (const auto found = m_bindedEventsWithoutArgs.find(a_name); found != m_bindedEventsWithoutArgs.end())
    {
        const auto entries = found->second;
        for (const auto& entry : entries)
            entry.call();
        return;
    }
    Logger::Log("No event fired ! (" + std::string(a_name) + ")", "General", "008000ff");
}

} // namespace morvale
