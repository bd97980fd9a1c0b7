/*
 * Registers the match types under the names that content uses for them, then hands over to the
 * input, ghost and HUD modules for their own classes.
 */
#include "match/MatchClasses.h"

#include "match/ArchetypeData.h"
#include "match/Card.h"
#include "match/GenericCard.h"
#include "match/PlayerManager.h"
#include "match/ghost/Ghost.h"
#include "match/hud/HudClasses.h"
#include "match/input/InputClasses.h"

namespace morvale
{

void RegisterMatchClasses()
{
    using engine::Register;
    // Each string is paired with its value explicitly, so the order of the list does not matter. A
    // value added to EArchetype needs its own pair here to be known by name.
    engine::RegisterEnum<EArchetype>({{"Tank", EArchetype::Tank},
                                      {"SingleDamage", EArchetype::SingleDamage},
                                      {"MultiDamage", EArchetype::MultiDamage},
                                      {"Control", EArchetype::Control},
                                      {"Support", EArchetype::Support},
                                      {"Summoner", EArchetype::Summoner},
                                      {"Aerial", EArchetype::Aerial},
                                      {"Swarm", EArchetype::Swarm}});
    engine::RegisterEnum<GenericCard::EDisplayMode>({{"Normal", GenericCard::EDisplayMode::Normal},
                                                     {"Locked", GenericCard::EDisplayMode::Locked},
                                                     {"blackened", GenericCard::EDisplayMode::blackened}});
    Register<ArchetypeData>("ArchetypeData");
    Register<AvatarPortrait>("AvatarPortrait");
    Register<AvatarFrame>("AvatarFrame");
    // The second type names the base class, matching the declaration of GenericCard.
    Register<GenericCard, engine::Component>("GenericCard");
    RegisterInputClasses();
    RegisterGhostClasses();
    RegisterHudClasses();
}

} // namespace morvale
