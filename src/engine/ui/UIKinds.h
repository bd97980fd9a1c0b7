#pragma once

#include <cstdint>

namespace engine
{

class Component;

/// What the UI's walks look for in a component. Every object of a canvas is walked each frame for drawing and at
/// each pointer report for hits, so a component's kinds are found by casts once per class and remembered.
enum EUIKind : uint8_t
{
    UI_GRAPHIC = 1,
    UI_CANVAS_GROUP = 2,
    UI_RECT_MASK = 4,
    UI_CANVAS = 8,
};

/// The EUIKind bits of a_component's class: a bit is set when the component is (or derives from) that class.
uint8_t UIKindsOf(const Component& a_component);

} // namespace engine
