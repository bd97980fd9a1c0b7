/*
 * Edits UTF-8 text with a caret kept as a byte offset, which edits and caret keys move by whole
 * characters. Text arrives through OnText, OnKey or SetText; an edit that changes m_text goes
 * through Changed, which restarts the blink, refreshes the label and placeholder and then fires
 * onValueChanged. OnFocus opens an edit and OnBlur closes it, and typed input outside an edit is
 * ignored. ShowCaret, run again in each LateUpdate, blinks the caret graphic and places it by
 * measuring the text before it.
 */
#include "engine/ui/InputField.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine
{

namespace
{

bool IsContinuation(char a_byte)
{
    // In UTF-8 each byte after a character's first has 10 as its top two bits.
    return (static_cast<unsigned char>(a_byte) & 0xC0) == 0x80;
}

size_t NextCharacter(const std::string& a_text, size_t a_at)
{
    if (a_at >= a_text.size())
        return a_text.size();
    ++a_at;
    while (a_at < a_text.size() && IsContinuation(a_text[a_at]))
        ++a_at;
    return a_at;
}

size_t PreviousCharacter(const std::string& a_text, size_t a_at)
{
    if (a_at == 0)
        return 0;
    --a_at;
    while (a_at > 0 && IsContinuation(a_text[a_at]))
        --a_at;
    return a_at;
}

int CountCharacters(std::string_view a_text)
{
    int count = 0;
    for (const char byte : a_text)
        count += IsContinuation(byte) ? 0 : 1;
    return count;
}

/// The first character of a_text and its length in bytes; a malformed byte reads as itself alone.
std::pair<char32_t, size_t> Decode(std::string_view a_text)
{
    // The first byte is read without a check, so a_text must not be empty; the loop in OnText
    // ensures that.
    const auto lead = static_cast<unsigned char>(a_text[0]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || length > a_text.size())
        return {0xFFFD, 1};
    // The mask leaves only the lead byte's payload bits. For the bytes E2 82 AC the length is 3,
    // the mask 0x0F gives 2, and six bits from each following byte make 0x20AC.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
    {
        if (!IsContinuation(a_text[i]))
            return {0xFFFD, 1};
        codepoint = codepoint << 6 | (static_cast<unsigned char>(a_text[i]) & 0x3F);
    }
    return {codepoint, length};
}

} // namespace

void InputField::Describe(Class<InputField>& a_class)
{
    a_class.Field("text", &InputField::m_text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("caret", &InputField::caret)
        .Field("caretBlinkTime", &InputField::caretBlinkTime)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit)
        .Operation("SetText", &InputField::SetText);
}

int InputField::CaretPosition() const
{
    return CountCharacters(std::string_view(m_text).substr(0, m_caret));
}

int InputField::CharacterCount() const
{
    return CountCharacters(m_text);
}

std::string InputField::DisplayText() const
{
    // One star per character, not per byte; CaretOffset relies on this.
    if (contentType == EContentType::Password)
        return std::string(static_cast<size_t>(CharacterCount()), '*');
    return m_text;
}

void InputField::SetText(std::string a_text)
{
    if (characterLimit > 0)
    {
        // Cuts on a character boundary: with a limit of 2, the four bytes of "aéb" move end to 1,
        // then 3, and the b is dropped.
        size_t end = 0;
        for (int i = 0; i < characterLimit && end < a_text.size(); ++i)
            end = NextCharacter(a_text, end);
        a_text.resize(end);
    }
    // Equal text does not notify, so a handler of onValueChanged can set the same text again
    // without looping.
    if (a_text == m_text)
        return;
    m_text = std::move(a_text);
    m_caret = m_text.size();
    Changed();
}

bool InputField::Accepts(char32_t a_codepoint, size_t a_at) const
{
    if (a_codepoint < 0x20 || a_codepoint == 0x7F)
        return false;
    const bool digit = a_codepoint >= '0' && a_codepoint <= '9';
    const bool leadingMinus = a_codepoint == '-' && a_at == 0 && (m_text.empty() || m_text[0] != '-');
    switch (contentType)
    {
    case EContentType::IntegerNumber:
        return digit || leadingMinus;
    case EContentType::DecimalNumber:
        return digit || leadingMinus || (a_codepoint == '.' && m_text.find('.') == std::string::npos);
    default:
        return true;
    }
}

void InputField::OnText(std::string_view a_utf8)
{
    if (!m_focused || !IsInteractable())
        return;
    bool changed = false;
    while (!a_utf8.empty())
    {
        const auto [codepoint, length] = Decode(a_utf8);
        const std::string_view character = a_utf8.substr(0, length);
        a_utf8.remove_prefix(length);
        // Tested before each character, so long input fills the field up to the limit and the rest
        // is dropped.
        if (characterLimit > 0 && CharacterCount() >= characterLimit)
            break;
        // A malformed byte decodes with length 1 and is skipped; a genuine U+FFFD takes three
        // bytes and still goes on to Accepts.
        if ((codepoint == 0xFFFD && length == 1) || !Accepts(codepoint, m_caret))
            continue;
        m_text.insert(m_caret, character);
        m_caret += character.size();
        changed = true;
    }
    // One notification covers the whole chunk, however many characters were taken.
    if (changed)
        Changed();
}

void InputField::OnKey(EKey a_key)
{
    if (!m_focused)
        return;
    // Any key restarts the blink, so the caret stays visible while it is being moved.
    m_caretMoved = Clock::Exists() ? Clock::Get().RealTime() : 0;
    switch (a_key)
    {
    case EKey::Backspace:
        if (m_caret > 0)
        {
            const size_t start = PreviousCharacter(m_text, m_caret);
            m_text.erase(start, m_caret - start);
            m_caret = start;
            Changed();
        }
        break;
    case EKey::Delete:
        if (m_caret < m_text.size())
        {
            m_text.erase(m_caret, NextCharacter(m_text, m_caret) - m_caret);
            Changed();
        }
        break;
    case EKey::Left:
        m_caret = PreviousCharacter(m_text, m_caret);
        break;
    case EKey::Right:
        m_caret = NextCharacter(m_text, m_caret);
        break;
    case EKey::Home:
        m_caret = 0;
        break;
    case EKey::End:
        m_caret = m_text.size();
        break;
    case EKey::Return:
    {
        // A copy, since a handler may change m_text while it runs.
        const std::string submitted = m_text;
        onSubmit.Invoke(submitted);
        // Submitting ends the edit: the blur that follows reports it.
        if (UISystem::Exists() && UISystem::Get().Focused() == this)
            UISystem::Get().SetFocus(nullptr);
        else
            OnBlur();
        break;
    }
    case EKey::Escape:
        if (UISystem::Exists() && UISystem::Get().Focused() == this)
            UISystem::Get().SetFocus(nullptr);
        break;
    default:
        break;
    }
}

void InputField::OnFocus()
{
    // A field that refuses focus here leaves m_focused unset, so OnText and OnKey ignore input and
    // OnBlur reports nothing.
    if (!IsInteractable())
        return;
    m_focused = true;
    m_caret = m_text.size();
    m_caretMoved = Clock::Exists() ? Clock::Get().RealTime() : 0;
    ShowCaret();
}

void InputField::OnBlur()
{
    if (!m_focused)
        return;
    // Cleared before the callback, so a blur that happens inside it returns at the top and
    // onEndEdit fires once per edit.
    m_focused = false;
    ShowCaret();
    onEndEdit.Invoke(m_text);
}

void InputField::Changed()
{
    m_caretMoved = Clock::Exists() ? Clock::Get().RealTime() : 0;
    // Shown first, so that handlers find the label already up to date.
    Show();
    onValueChanged.Invoke(m_text);
}

void InputField::Show()
{
    if (Label* label = textComponent.Get())
    {
        // Typed text is shown as typed: markup in it is not applied.
        label->richText = false;
        label->SetText(DisplayText());
    }
    if (Graphic* shown = placeholder.Get())
        shown->SetEnabled(m_text.empty());
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // m_text is also a described field and can be filled without SetText, so the caret is brought
    // back within its length.
    m_caret = std::min(m_caret, m_text.size());
    Show();
    ShowCaret();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    // Focus is released only if this field holds it, which leaves another element's focus alone.
    if (m_focused && UISystem::Exists() && UISystem::Get().Focused() == this)
        UISystem::Get().SetFocus(nullptr);
    if (Graphic* shown = caret.Get())
        shown->SetEnabled(false);
}

void InputField::LateUpdate()
{
    ShowCaret();
}

float InputField::CaretOffset()
{
    Label* label = textComponent.Get();
    if (!label || m_caret == 0)
        return 0;
    // Measured as the label lays it out: one unwrapped line at the size it uses, at its pixel scale.
    TextSettings settings;
    settings.font = label->font ? label->font : Font::Default();
    settings.fontSize = label->Layout().UsedFontSize();
    settings.wrap = false;
    settings.richText = false;
    const Canvas* canvas = Canvas::RootOf(GetObject());
    settings.pixelScale = canvas ? canvas->PixelScale() : 1;
    const std::string shown = DisplayText();
    // A password is measured as stars of one byte each, so the byte offset has to become a
    // character count: with two two-byte characters before the caret, m_caret is 4 but prefix is
    // 2.
    const size_t prefix = contentType == EContentType::Password ? static_cast<size_t>(CaretPosition()) : m_caret;
    // A trailing space is not measured as part of a line: a visible stand-in of the same advance is not available,
    // so the prefix is measured with a closing character whose width is then taken off.
    const std::string measured = shown.substr(0, prefix) + "|";
    m_measure.Update(measured, settings, {100000, 1000});
    // Read before the next Update, which measures the bar alone with the same object.
    const float withBar = m_measure.PreferredSize().x;
    m_measure.Update("|", settings, {100000, 1000});
    return std::max(0.0f, withBar - m_measure.PreferredSize().x);
}

void InputField::ShowCaret()
{
    Graphic* shown = caret.Get();
    if (!shown)
        return;
    bool visible = m_focused && IsInteractable();
    if (visible && caretBlinkTime > 0 && Clock::Exists())
    {
        const double since = Clock::Get().RealTime() - m_caretMoved;
        // Visible for the first half of each period: with caretBlinkTime 0.5, 1.2 seconds since
        // the last move leave 0.2, so the caret shows, while 1.7 leave 0.7 and hide it.
        visible = std::fmod(since, 2.0 * caretBlinkTime) < caretBlinkTime;
    }
    if (visible)
    {
        RectTransform& rect = shown->Rect();
        const float x = CaretOffset();
        if (rect.AnchoredPosition().x != x)
            rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
    }
    if (shown->Enabled() != visible)
        shown->SetEnabled(visible);
}

} // namespace engine
