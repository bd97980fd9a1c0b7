#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// How a stretch of rich text is drawn. Sizes are UI units: an absolute size, or none for the label's own, times
/// a product of percentages.
struct TextStyle
{
    bool bold = false;
    bool underline = false;
    /// None: the label's colour.
    std::optional<Color> color;
    /// 0: the label's font size.
    float size = 0;
    float scale = 1;

    bool operator==(const TextStyle&) const = default;
};

/// Text in one style, or an inline picture (then `text` is empty and `sprite` names it).
struct TextRun
{
    std::string text;
    std::string sprite;
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

/// Reads label markup: <b>, <u>, <size=N> or <size=N%>, <color=#rrggbb[aa]> or <color=NAME>, each closed by its </...>,
/// plus <sprite name=NAME> and <br>. Tag and colour names ignore case. Anything that is not a well-formed tag (an
/// unclosed "<b", an unknown name, a bad value, a close with no open) stays in the text as it was written. Sizes are
/// clamped, nesting past MAX_DEPTH is ignored (its closes too), and the result never holds more text than the input.
class RichText
{
public:
    static constexpr float MIN_SIZE = 1;
    static constexpr float MAX_SIZE = 500;
    static constexpr float MIN_PERCENT = 1;
    static constexpr float MAX_PERCENT = 1000;
    static constexpr size_t MAX_DEPTH = 32;
    /// Longer "<...>" stretches are not tags.
    static constexpr size_t MAX_TAG_LENGTH = 256;

    /// Adjacent text in the same style comes out as one run.
    static std::vector<TextRun> Parse(std::string_view a_text);
};

} // namespace engine
