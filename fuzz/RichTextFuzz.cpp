// Label markup: the rich-text reader, then the layout that draws its runs, under settings taken from the input's
// first bytes. The reader promises never to give back more text than it was given.
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_data, size_t a_size)
{
    if (a_size < 3)
        return 0;
    const uint8_t flags = a_data[0];
    const uint8_t width = a_data[1];
    const uint8_t size = a_data[2];
    const std::string_view text(reinterpret_cast<const char*>(a_data + 3), a_size - 3);

    size_t produced = 0;
    for (const engine::TextRun& run : engine::RichText::Parse(text))
        produced += run.text.size();
    if (produced > text.size())
        std::abort();

    static const std::shared_ptr<engine::Font> font = engine::Font::Default();
    engine::TextSettings settings;
    settings.font = font;
    settings.fontSize = 1 + size % 96;
    settings.wrap = flags & 1;
    settings.richText = (flags & 2) == 0;
    settings.shrinkToFit = flags & 4;
    settings.horizontal = static_cast<engine::EHorizontalAlign>((flags >> 3) % 4);
    settings.vertical = static_cast<engine::EVerticalAlign>((flags >> 5) % 3);
    settings.overflow = static_cast<engine::EOverflow>((flags >> 6) % 3);
    settings.lineSpacing = (flags & 0x80) ? 0.5f : 1.0f;
    engine::TextLayout layout;
    // A picture is asked for by name; none exists here, which draws nothing in its place.
    layout.SetSpriteResolver([](std::string_view) { return std::optional<engine::Sprite>(); });
    layout.Update(text, settings, {static_cast<float>(width) * 4, static_cast<float>(size) * 2});
    for (const engine::TextLayout::QuadGroup& group : layout.Groups())
        if (group.vertices.size() % 4 != 0)
            std::abort();
    return 0;
}
