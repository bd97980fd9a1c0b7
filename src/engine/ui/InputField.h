#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine
{

class Label;

enum class EContentType : uint8_t
{
    Standard,
    /// Digits, with a minus sign first.
    IntegerNumber,
    /// Digits and one decimal point, with a minus sign first.
    DecimalNumber,
    /// Anything, shown as one '*' per character.
    Password,
};

/// An editable line of UTF-8 text. A press focuses it; typed text goes in at the caret, editing keys move the caret
/// and delete by whole characters (code points), Return submits. Lengths count characters, not bytes. While focused,
/// the caret graphic blinks at the caret's character, placed from the left edge of the text's rectangle.
class InputField : public Selectable, public IFocusHandler
{
public:
    /// 0: no limit.
    int characterLimit = 0;
    EContentType contentType = EContentType::Standard;
    /// Shows the text (or its mask).
    Ref<Label> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// A thin graphic inside the text component's object, anchored at its left edge; the field moves it along x.
    Ref<Graphic> caret;
    /// Seconds of each half of the caret's blink; it shows steadily for one half after every edit or move.
    float caretBlinkTime = 0.5f;
    CallbackOf<std::string> onValueChanged;
    CallbackOf<std::string> onEndEdit;
    CallbackOf<std::string> onSubmit;

    const std::string& Text() const { return m_text; }
    /// Replaces the text (cut to the limit), puts the caret at its end and notifies onValueChanged if it changed.
    void SetText(std::string a_text);
    /// In characters from the start.
    int CaretPosition() const;
    int CharacterCount() const;
    bool IsFocused() const { return m_focused; }
    /// What the text component shows.
    std::string DisplayText() const;

    void OnFocus() override;
    void OnBlur() override;
    void OnText(std::string_view a_utf8) override;
    void OnKey(EKey a_key) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(Class<InputField>& a_class);

private:
    bool Accepts(char32_t a_codepoint, size_t a_at) const;
    void Changed();
    void Show();
    /// Places the caret and shows it while focused, in the visible half of its blink.
    void ShowCaret();
    /// The width of the shown text up to the caret, in the text component's units.
    float CaretOffset();

    std::string m_text;
    /// A byte offset, always at the start of a character.
    size_t m_caret = 0;
    bool m_focused = false;
    /// Real time of the last edit or caret move: the blink starts over from it.
    double m_caretMoved = 0;
    TextLayout m_measure;
};

} // namespace engine
