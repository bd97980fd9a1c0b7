/*
 * Registers the input component under its name, as an engine component, so that content can refer
 * to it.
 */
#include "match/input/InputClasses.h"

#include "match/input/InputManager.h"

namespace morvale
{

void RegisterInputClasses()
{
    engine::Register<InputManager, engine::Component>("InputManager");
}

} // namespace morvale
