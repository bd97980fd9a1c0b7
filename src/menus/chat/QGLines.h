#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine
{
class Label;
} // namespace engine

namespace morvale
{

class QGButtonLine;

/// A line of the local chat's message column: who wrote it, and what (rich text).
class ChanLine : public engine::Component
{
public:
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> msgText;

    static void Describe(engine::Class<ChanLine>& a_class);
};

/// A line of the headquarters column: a row of up to four buttons, set with its template.
class QGButtonLine : public engine::Component
{
public:
    static constexpr size_t SLOT_COUNT = 4;

    /// Up to SLOT_COUNT buttons.
    std::vector<engine::Ref<engine::Object>> buttonSlots;

    /// Its place among its siblings.
    int lineIndex() const;
    /// The slots are set with the template: nothing to add at run time.
    void AddButton() {}

    static void Describe(engine::Class<QGButtonLine>& a_class);
};

/// A button of a headquarters line; its click opens the info line below that line.
class QGButton : public engine::Component
{
public:
    engine::Ref<QGButtonLine> line;

    /// Hands the click to the chat panel above it.
    void OnClick();

    static void Describe(engine::Class<QGButton>& a_class);
};

/// The one info line of the headquarters column, moved below the line whose button was clicked.
class QGInfoLine : public engine::Component
{
public:
    /// Its place among its siblings.
    int lineIndex() const;
    /// Bound to its close control.
    void HideInfoLine();

    static void Describe(engine::Class<QGInfoLine>& a_class);
};

} // namespace morvale
