/*
 * Shows what the next wave brings and how long until it arrives. SetWaveItemCount must run first,
 * since SetWaveItem only fills items that already exist. The countdown is independent of the row:
 * StartTimer shows it, each fixed step rewrites its text from the server's clock, and StopTimer
 * hides it.
 */
#include "match/hud/WaveHudWidget.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/CardManager.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/hud/HudCountdown.h"

#include <stdexcept>
#include <string>

namespace morvale
{

void Item_WaveHudWidget::SetInfo(std::shared_ptr<engine::Sprite> a_portrait, int a_count)
{
    if (portrait)
    {
        // A null portrait is assigned too, so an item doesn't keep the icon of an earlier wave.
        portrait->sprite = std::move(a_portrait);
    }
    if (count)
    {
        count->SetText(std::to_string(a_count));
    }
}

void Item_WaveHudWidget::Describe(engine::Class<Item_WaveHudWidget>& a_class)
{
    a_class.Field("rTrsf", &Item_WaveHudWidget::rTrsf)
        .Field("portrait", &Item_WaveHudWidget::portrait)
        .Field("count", &Item_WaveHudWidget::count);
}

void WaveHudWidget::StartTimer(uint64_t a_time)
{
    m_zeroTime = a_time;
    isPlaying = true;
    if (timerObj)
    {
        timerObj->SetActive(true);
    }
}

void WaveHudWidget::StopTimer()
{
    // Clearing the flag ends the steps, and a later StartTimer sets a fresh zero time.
    isPlaying = false;
    if (timerObj)
    {
        timerObj->SetActive(false);
    }
}

void WaveHudWidget::SetWaveItemCount(int a_itemCount)
{
    // A negative count becomes 0 before the conversion, which would otherwise turn it into a huge
    // size.
    const size_t wanted = a_itemCount > 0 ? static_cast<size_t>(a_itemCount) : 0;
    // Items already destroyed behind the widget's back no longer count.
    std::erase_if(m_displayedItems, [](const engine::Ref<Item_WaveHudWidget>& a_item) { return !a_item; });
    while (m_displayedItems.size() < wanted)
    {
        engine::Object& copy = engine::World::Get().Copy(itemTemplate->GetObject(), &itemContainer->GetObject());
        Item_WaveHudWidget* item = copy.Get<Item_WaveHudWidget>();
        if (item == nullptr)
        {
            // The copy is removed before the throw, so the container keeps no item that the list
            // doesn't know.
            copy.Destroy();
            throw std::logic_error("The wave item template has no Item_WaveHudWidget");
        }
        if (item->rTrsf)
        {
            // The list's size is the new item's index, as it is added only afterwards: with a
            // width of 80, the third item starts at 160.
            item->rTrsf->PlaceInParent(0, static_cast<float>(m_displayedItems.size()) * itemWidth, itemWidth);
        }
        copy.SetActive(true);
        m_displayedItems.emplace_back(item);
    }
    while (m_displayedItems.size() > wanted)
    {
        // Items leave from the right end, so those that stay keep their positions.
        m_displayedItems.back()->GetObject().Destroy();
        m_displayedItems.pop_back();
    }
    if (itemContainer)
    {
        // The row is sized by the template's own width when that is known, and by the item spacing
        // otherwise.
        const float templateWidth = itemTemplate && itemTemplate->rTrsf ? itemTemplate->rTrsf->Size().x : itemWidth;
        itemContainer->SetSize(0, static_cast<float>(wanted) * templateWidth);
    }
}

void WaveHudWidget::SetWaveItem(int a_index, EArchetype a_cardType, int a_count)
{
    // Besides the range, this catches an item destroyed since the last SetWaveItemCount.
    if (a_index < 0 || static_cast<size_t>(a_index) >= m_displayedItems.size() || !m_displayedItems[a_index])
    {
        Logger::LogError("Wave info out of bound !!", "General", "ff0000ff");
        return;
    }
    const CardManager* cards = Core::Instance().cardManager.get();
    // Without a card manager the count is still shown, with no icon.
    m_displayedItems[a_index]->SetInfo(cards != nullptr ? cards->GetCardIconFromType(a_cardType) : nullptr, a_count);
}

void WaveHudWidget::FixedUpdate()
{
    if (isPlaying)
    {
        // Reaching zero ends the steps but leaves timerObj visible at 00:00 until StopTimer is
        // called.
        isPlaying = HudCountdown::StepDown(timerText, m_zeroTime, HUDWidgetManager::Instance().ServerTime());
    }
}

void WaveHudWidget::Describe(engine::Class<WaveHudWidget>& a_class)
{
    a_class.Field("itemTemplate", &WaveHudWidget::itemTemplate)
        .Field("itemContainer", &WaveHudWidget::itemContainer)
        .Field("timerObj", &WaveHudWidget::timerObj)
        .Field("timerText", &WaveHudWidget::timerText)
        .Field("itemWidth", &WaveHudWidget::itemWidth)
        .Field("isPlaying", &WaveHudWidget::isPlaying);
}

} // namespace morvale
