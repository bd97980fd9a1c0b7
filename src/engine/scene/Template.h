#pragma once

#include "engine/scene/Value.h"

#include <string>

namespace engine
{

/// A reusable tree of objects as content describes it. World::Build makes a live copy; a template may include
/// others by name ("template": "Button_Wood"), so that a button or a card is drawn up once.
struct Template
{
    std::string name;
    Value data;
};

} // namespace engine
