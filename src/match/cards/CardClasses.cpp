/*
 * Registers the hand, emoji, touch zone and HUD panel classes, with two enums, under their text
 * names in the engine's registry. The second template argument names the base class; UIPanel goes
 * in before the two panels built on it.
 */
#include "match/cards/CardClasses.h"

#include "core/ui/UIPanel.h"
#include "match/cards/DraggableCard.h"
#include "match/cards/GameCard.h"
#include "match/cards/TouchZone.h"
#include "match/hud/HUDPanel.h"

namespace morvale
{

void RegisterCardClasses()
{
    using engine::Register;
    // Each text is tied to its enumerator by hand, so an enumerator added to EGameCardState or
    // EPingEmojiType has no name in this registration until its pair is added as well.
    engine::RegisterEnum<EGameCardState>({{"Default", EGameCardState::Default},
                                          {"Dragged", EGameCardState::Dragged},
                                          {"Selected", EGameCardState::Selected},
                                          {"Placed", EGameCardState::Placed}});
    engine::RegisterEnum<EPingEmojiType>(
        {{"Defense", EPingEmojiType::Defense}, {"Ping", EPingEmojiType::Ping}, {"Attack", EPingEmojiType::Attack}});
    Register<DraggableCard, engine::Component>("DraggableCard");
    Register<EmojiCard, engine::Component>("EmojiCard");
    Register<TouchZone, engine::Graphic>("TouchZone");
    Register<GameCard, GenericCard>("GameCard");
    // The panels' base, for the folders' tests that register only the match's classes; registering twice is a no-op.
    Register<UIPanel, engine::Component>("UIPanel");
    Register<Bullet, engine::Component>("Bullet");
    Register<Cartouchiere, engine::Component>("Cartouchiere");
    Register<HUDPanel, UIPanel>("HUDPanel");
    Register<ResourcesBarPanel, UIPanel>("ResourcesBarPanel");
}

} // namespace morvale
