/*
 * Turns label markup into a flat list of styled runs in one left-to-right scan. The scan copies
 * plain text up to the next "<", looks for the ">" that ends it and hands what lies between to a
 * tag reader; when the reader refuses, the "<" goes out as ordinary text and scanning resumes
 * right behind it. Accepted opens and closes edit a stack of open tags, and the current style is
 * recomputed from that stack after each edit. Text and pictures are stamped with the style that is
 * current when they are added.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine
{

namespace
{

// The values index Parser's m_ignored array, so Count has to stay last and never marks a real tag.
enum class ETag : uint8_t
{
    Bold,
    Underline,
    Size,
    Color,
    Count,
};

// One entry of the parser's stack. The size is in UI units, or the number before the percent sign
// when percent is set.
struct OpenTag
{
    ETag tag;
    float size = 0;
    bool percent = false;
    Color color{};
};

struct NamedColor
{
    std::string_view name;
    Color color;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"white", colors::WHITE},   {"black", colors::BLACK},     {"grey", colors::GREY},      {"gray", colors::GREY},
    {"red", colors::RED},       {"green", colors::GREEN},     {"blue", colors::BLUE},      {"cyan", colors::CYAN},
    {"yellow", colors::YELLOW}, {"magenta", colors::MAGENTA}, {"orange", {1, 0.5f, 0, 1}},
};

constexpr size_t MAX_SPRITE_NAME = 128;

// Folds ASCII letters only, whatever the locale, so the bytes of a multi-byte UTF-8 character pass
// through unchanged.
char Lower(char a_char)
{
    return a_char >= 'A' && a_char <= 'Z' ? static_cast<char>(a_char - 'A' + 'a') : a_char;
}

bool EqualsNoCase(std::string_view a_left, std::string_view a_right)
{
    // The sizes are compared first because this form of std::equal reads as many characters from
    // the right side as the left one has.
    return a_left.size() == a_right.size() && std::equal(a_left.begin(), a_left.end(), a_right.begin(),
                                                         [](char a, char b) { return Lower(a) == Lower(b); });
}

bool StartsWithNoCase(std::string_view a_text, std::string_view a_prefix)
{
    return a_text.size() >= a_prefix.size() && EqualsNoCase(a_text.substr(0, a_prefix.size()), a_prefix);
}

// Only spaces and tabs go. A line break inside the brackets stays and keeps the tag name from
// matching, so such a stretch remains text.
std::string_view Trim(std::string_view a_text)
{
    while (!a_text.empty() && (a_text.front() == ' ' || a_text.front() == '\t'))
        a_text.remove_prefix(1);
    while (!a_text.empty() && (a_text.back() == ' ' || a_text.back() == '\t'))
        a_text.remove_suffix(1);
    return a_text;
}

/// A value after "=", with optional quotes.
std::string_view Unquote(std::string_view a_value)
{
    a_value = Trim(a_value);
    // Both ends must carry the same quote character. The size check keeps a lone quote, which is
    // its own front and back, from being taken for a pair.
    if (a_value.size() >= 2 && (a_value.front() == '"' || a_value.front() == '\'') && a_value.back() == a_value.front())
        return a_value.substr(1, a_value.size() - 2);
    return a_value;
}

// Accepts "20", "20px" and "150%". The number must touch its unit: "20 px" leaves "20 " after the
// suffix is cut, and the trailing space makes the value invalid.
std::optional<OpenTag> ReadSize(std::string_view a_value)
{
    a_value = Unquote(a_value);
    OpenTag open{ETag::Size};
    if (a_value.ends_with('%'))
    {
        open.percent = true;
        a_value.remove_suffix(1);
    }
    else if (a_value.size() > 2 && EqualsNoCase(a_value.substr(a_value.size() - 2), "px"))
        a_value.remove_suffix(2);

    double number = 0;
    const char* end = a_value.data() + a_value.size();
    const auto result = std::from_chars(a_value.data(), end, number);
    // The whole value has to be consumed, so "12abc" is refused rather than read as 12.
    if (a_value.empty() || result.ec == std::errc::invalid_argument || result.ptr != end)
        return std::nullopt;
    // Out of range still parsed: the sign tells which end to clamp to.
    if (result.ec == std::errc::result_out_of_range)
        number = a_value.front() == '-' ? -1 : 1e30;
    // std::from_chars also accepts "inf" and "nan", which must not reach the clamp below.
    if (!std::isfinite(number))
        return std::nullopt;

    // Clamped while still a double, so a huge value is cut to the limit before it is narrowed to
    // float.
    open.size = open.percent
                    ? static_cast<float>(std::clamp<double>(number, RichText::MIN_PERCENT, RichText::MAX_PERCENT))
                    : static_cast<float>(std::clamp<double>(number, RichText::MIN_SIZE, RichText::MAX_SIZE));
    return open;
}

std::optional<OpenTag> ReadColor(std::string_view a_value)
{
    a_value = Unquote(a_value);
    OpenTag open{ETag::Color};
    if (a_value.starts_with('#'))
    {
        // Six or eight digits plus the "#". Other lengths are refused before Color::FromHex sees
        // them.
        if (a_value.size() != 7 && a_value.size() != 9)
            return std::nullopt;
        const auto color = Color::FromHex(a_value);
        if (!color)
            return std::nullopt;
        open.color = *color;
        return open;
    }
    for (const auto& named : NAMED_COLORS)
        if (EqualsNoCase(a_value, named.name))
        {
            open.color = named.color;
            return open;
        }
    return std::nullopt;
}

/// "name=NAME" or "name="NAME"" after the word sprite.
std::optional<std::string_view> ReadSpriteName(std::string_view a_attributes)
{
    a_attributes = Trim(a_attributes);
    if (!StartsWithNoCase(a_attributes, "name"))
        return std::nullopt;
    a_attributes = Trim(a_attributes.substr(4));
    if (!a_attributes.starts_with('='))
        return std::nullopt;
    const std::string_view name = Unquote(a_attributes.substr(1));
    // Blanks and quotes inside a name are refused, so a second attribute, as in "name=a size=3",
    // or an unmatched quote makes the whole tag plain text.
    if (name.empty() || name.size() > MAX_SPRITE_NAME || name.find_first_of(" \t\"'") != std::string_view::npos)
        return std::nullopt;
    return name;
}

class Parser
{
public:
    // Moves the collected runs out and leaves the tag stack as it is, so a Parser serves one text
    // only.
    std::vector<TextRun> Run(std::string_view a_text)
    {
        size_t position = 0;
        while (position < a_text.size())
        {
            const size_t open = a_text.find('<', position);
            if (open == std::string_view::npos)
            {
                AddText(a_text.substr(position));
                break;
            }
            AddText(a_text.substr(position, open - position));

            const size_t close = FindTagEnd(a_text, open);
            if (close != std::string_view::npos && Apply(a_text.substr(open + 1, close - open - 1)))
                position = close + 1;
            else
            {
                // Not a tag: the "<" is text, and so is whatever follows it.
                AddText("<");
                position = open + 1;
            }
        }
        return std::move(m_runs);
    }

private:
    /// The ">" that ends a tag opened at a_open, if it comes before any other "<" and soon enough.
    static size_t FindTagEnd(std::string_view a_text, size_t a_open)
    {
        // Bounds the search, so a stray "<" costs at most MAX_TAG_LENGTH steps however long the
        // text behind it is.
        const size_t last = std::min(a_text.size(), a_open + 1 + RichText::MAX_TAG_LENGTH);
        for (size_t i = a_open + 1; i < last; ++i)
        {
            if (a_text[i] == '>')
                return i;
            if (a_text[i] == '<')
                return std::string_view::npos;
        }
        return std::string_view::npos;
    }

    /// Applies the tag between "<" and ">"; false if it is not one.
    bool Apply(std::string_view a_body)
    {
        const std::string_view body = Trim(a_body);
        if (EqualsNoCase(body, "b"))
            return Push({ETag::Bold});
        if (EqualsNoCase(body, "u"))
            return Push({ETag::Underline});
        if (EqualsNoCase(body, "/b"))
            return Pop(ETag::Bold);
        if (EqualsNoCase(body, "/u"))
            return Pop(ETag::Underline);
        if (EqualsNoCase(body, "/size"))
            return Pop(ETag::Size);
        if (EqualsNoCase(body, "/color"))
            return Pop(ETag::Color);
        if (EqualsNoCase(body, "br") || EqualsNoCase(body, "br/") || EqualsNoCase(body, "br /"))
        {
            AddText("\n");
            return true;
        }
        // Once name and "=" match, a bad value refuses the tag without trying the others.
        // "sizes=3" does not get that far: after the prefix "size" comes "s", not "=".
        if (const auto value = ValueOf(body, "size"))
        {
            const auto open = ReadSize(*value);
            return open && Push(*open);
        }
        if (const auto value = ValueOf(body, "color"))
        {
            const auto open = ReadColor(*value);
            return open && Push(*open);
        }
        // The blank after the word is required, so "spritename=x" is not taken for a picture.
        if (StartsWithNoCase(body, "sprite") && body.size() > 6 && (body[6] == ' ' || body[6] == '\t'))
        {
            const auto name = ReadSpriteName(body.substr(6));
            if (!name)
                return false;
            m_runs.push_back({{}, std::string(*name), m_style});
            return true;
        }
        return false;
    }

    /// What follows "a_name =" in a_body.
    static std::optional<std::string_view> ValueOf(std::string_view a_body, std::string_view a_name)
    {
        if (!StartsWithNoCase(a_body, a_name))
            return std::nullopt;
        const std::string_view rest = Trim(a_body.substr(a_name.size()));
        if (!rest.starts_with('='))
            return std::nullopt;
        return rest.substr(1);
    }

    // Returns true even past the depth limit, so the ignored tag still disappears from the text
    // instead of being shown.
    bool Push(const OpenTag& a_open)
    {
        if (m_open.size() >= RichText::MAX_DEPTH)
            ++m_ignored[static_cast<size_t>(a_open.tag)];
        else
        {
            m_open.push_back(a_open);
            Restyle();
        }
        return true;
    }

    /// Closes the latest open tag of this kind, wherever it is in the stack.
    bool Pop(ETag a_tag)
    {
        // Ignored opens are the innermost, so closes pay them off first. With 32 open <b> and a
        // 33rd ignored, the first </b> lowers the count to 0 and the second removes a real entry.
        if (int& ignored = m_ignored[static_cast<size_t>(a_tag)]; ignored > 0)
        {
            --ignored;
            return true;
        }
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open)
            if (open->tag == a_tag)
            {
                // A reverse iterator's base() points one element past it, so the step with
                // std::next is what makes erase hit the found tag itself.
                m_open.erase(std::next(open).base());
                Restyle();
                return true;
            }
        return false;
    }

    // Starts again from the default style because Pop may take a tag out of the middle of the
    // stack, which cannot be undone on the finished style.
    void Restyle()
    {
        // Keeps the product within what a size can use, however many percentages are nested.
        constexpr float MAX_SCALE = RichText::MAX_SIZE;
        TextStyle style;
        for (const OpenTag& open : m_open)
            switch (open.tag)
            {
            case ETag::Bold:
                style.bold = true;
                break;
            case ETag::Underline:
                style.underline = true;
                break;
            case ETag::Size:
                // Percentages multiply: 200% and then 50% inside it gives 1 * 2 * 0.5 = 1. An
                // absolute size starts over, so 20 inside 200% is 20, and a 50% inside that gives
                // 10.
                if (open.percent)
                    style.scale = std::clamp(style.scale * open.size / 100, 1 / MAX_SCALE, MAX_SCALE);
                else
                {
                    style.size = open.size;
                    style.scale = 1;
                }
                break;
            case ETag::Color:
                style.color = open.color;
                break;
            case ETag::Count:
                break;
            }
        m_style = style;
    }

    void AddText(std::string_view a_text)
    {
        if (a_text.empty())
            return;
        // Compares styles rather than tags, so "a<b></b>c" comes out as the single run "ac". A
        // picture run never takes text, which keeps its text empty.
        if (m_runs.empty() || !m_runs.back().sprite.empty() || !(m_runs.back().style == m_style))
            m_runs.push_back({{}, {}, m_style});
        m_runs.back().text.append(a_text);
    }

    std::vector<TextRun> m_runs;
    std::vector<OpenTag> m_open;
    std::array<int, static_cast<size_t>(ETag::Count)> m_ignored{};
    TextStyle m_style;
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view a_text)
{
    return Parser().Run(a_text);
}

} // namespace engine
