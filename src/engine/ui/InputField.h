#pragma once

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
/// and delete by whole characters (code points), Return submits. Lengths count characters, not bytes.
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

    static void Describe(Class<InputField>& a_class);

private:
    bool Accepts(char32_t a_codepoint, size_t a_at) const;
    void Changed();
    void Show();

    std::string m_text;
    /// A byte offset, always at the start of a character.
    size_t m_caret = 0;
    bool m_focused = false;
};

} // namespace engine
