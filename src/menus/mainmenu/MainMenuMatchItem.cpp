/*
 * Keeps one match line current between server answers. SetData stores a snapshot of the match and
 * derives a status from the time left; Update then counts that time down with the frame clock
 * until the status turns to finished, and both end in ShowTimeLeft, which words the result.
 * SetPlayerCount prints the maximum that SetData stored, so SetData must run first. A click sends
 * the line itself in an event, so a handler can read the stored guid from it.
 */
#include "menus/mainmenu/MainMenuMatchItem.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/ui/Views.h"
#include "core/util/Tools.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <limits>

namespace morvale
{

namespace
{

// Being 64 bits wide, it widens the product in SetData too: 4294968 seconds give 4294968000, which
// 32 bits would wrap before the cap could act.
constexpr uint64_t MS_PER_SECOND = 1000;

using views::SetLabel;

} // namespace

void MainMenuMatchItem::Describe(engine::Class<MainMenuMatchItem>& a_class)
{
    a_class.Field("nameText", &MainMenuMatchItem::nameText)
        .Field("typeText", &MainMenuMatchItem::typeText)
        .Field("playerCountText", &MainMenuMatchItem::playerCountText)
        .Field("timeLeftText", &MainMenuMatchItem::timeLeftText)
        .Field("backgroundImage", &MainMenuMatchItem::backgroundImage)
        .Operation("OnLineClicked", &MainMenuMatchItem::OnLineClicked)
        .Operation("OnSelect", &MainMenuMatchItem::OnSelect);
}

void MainMenuMatchItem::SetData(const std::string& a_name, const std::string& a_type, int32_t a_maxPlayers,
                                uint32_t a_secondsLeft, const std::string& a_guid)
{
    matchName = a_name;
    matchType = a_type;
    matchMaxPlayers = a_maxPlayers;
    matchToken = a_guid;
    // The server counts in whole seconds up to 2^32; the line's milliseconds stop at the largest they can hold.
    matchTimeLeft =
        static_cast<uint32_t>(std::min<uint64_t>(a_secondsLeft * MS_PER_SECOND, std::numeric_limits<uint32_t>::max()));
    matchStatus = matchTimeLeft != 0 ? EPokeLineStatus::InProgress : EPokeLineStatus::Waiting;
    m_pendingMs = 0;
    SetLabel(nameText, matchName);
    SetLabel(typeText, matchType);
    ShowTimeLeft();
}

void MainMenuMatchItem::SetPlayerCount(int32_t a_count)
{
    SetLabel(playerCountText, std::to_string(a_count) + "/" + std::to_string(matchMaxPlayers) + " Players");
}

void MainMenuMatchItem::OnSelect(bool a_selected)
{
    if (engine::Image* background = backgroundImage.Get())
        background->color = engine::Color{1, 1, 1, a_selected ? SELECTED_ALPHA : 0.0f};
}

void MainMenuMatchItem::OnLineClicked()
{
    Core::Instance().eventManager->FireEvent(SELECTED_EVENT, EventArgs(std::any(engine::Ref<MainMenuMatchItem>(this))));
}

void MainMenuMatchItem::Update()
{
    if (matchStatus == EPokeLineStatus::InProgress)
    {
        // The countdown takes whole milliseconds; the rest waits for the next frame, or 60 frames a second would
        // lose 40 ms each second.
        m_pendingMs += std::max(0.0f, engine::Clock::Get().DeltaTime()) * static_cast<float>(MS_PER_SECOND);
        // Truncates: a frame of 16.7 ms takes 16 and leaves 0.7, so the next has 17.4 and takes
        // 17. The cap keeps the float within the range of uint32_t, beyond which the conversion is
        // undefined.
        const uint32_t elapsed = static_cast<uint32_t>(std::min<float>(m_pendingMs, 1e9f));
        m_pendingMs -= static_cast<float>(elapsed);
        // Tested before subtracting, since the unsigned time would wrap below zero. When exactly
        // the time left has elapsed, the line shows zero and turns finished on a later frame.
        if (elapsed > matchTimeLeft)
        {
            matchTimeLeft = 0;
            matchStatus = EPokeLineStatus::Finished;
        }
        else
            matchTimeLeft -= elapsed;
    }
    ShowTimeLeft();
}

void MainMenuMatchItem::ShowTimeLeft()
{
    switch (matchStatus)
    {
    case EPokeLineStatus::Waiting:
        SetLabel(timeLeftText, "Waiting");
        break;
    case EPokeLineStatus::InProgress:
        SetLabel(timeLeftText, Tools::UInt64ToTime(matchTimeLeft, ETimeFormat::MMSS));
        break;
    case EPokeLineStatus::Finished:
        SetLabel(timeLeftText, "Finished");
        break;
    }
}

} // namespace morvale
