#pragma once

#include "match/hud/HUDWidget.h"

#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class Image;
class Label;
class Object;
class RectTransform;
struct Sprite;
} // namespace engine

namespace morvale
{

enum class EArchetype : int32_t;

/// One family of the next wave: its icon and how many units of it come.
class Item_WaveHudWidget : public engine::Component
{
public:
    engine::Ref<engine::RectTransform> rTrsf;
    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::Label> count;

    void SetInfo(std::shared_ptr<engine::Sprite> a_portrait, int a_count);

    static void Describe(engine::Class<Item_WaveHudWidget>& a_class);
};

/// The next wave: a row of families with their counts, and the countdown to the wave's arrival.
class WaveHudWidget : public HUDWidget
{
public:
    engine::Ref<Item_WaveHudWidget> itemTemplate;
    engine::Ref<engine::RectTransform> itemContainer;
    engine::Ref<engine::Object> timerObj;
    engine::Ref<engine::Label> timerText;
    /// Canvas units between the left edges of two items.
    float itemWidth = 0;
    bool isPlaying = false;

    EHudWidgetType type() const override { return EHudWidgetType::NextWave; }

    /// a_time in server milliseconds: when the wave comes.
    void StartTimer(uint64_t a_time);
    void StopTimer();
    /// Copies or destroys items until a_itemCount are shown, and sizes the row to them.
    void SetWaveItemCount(int a_itemCount);
    /// Changes nothing for an index past the items shown.
    void SetWaveItem(int a_index, EArchetype a_cardType, int a_count);
    const std::vector<engine::Ref<Item_WaveHudWidget>>& displayedItems() const { return m_displayedItems; }
    uint64_t zeroTime() const { return m_zeroTime; }

    void FixedUpdate() override;

    static void Describe(engine::Class<WaveHudWidget>& a_class);

private:
    std::vector<engine::Ref<Item_WaveHudWidget>> m_displayedItems;
    uint64_t m_zeroTime = 0;
};

} // namespace morvale
