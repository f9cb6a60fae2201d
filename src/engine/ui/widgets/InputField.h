#pragma once
// InputField: a one-line field the player types into (the shop's search bar). A press on it gives
// it the focus and starts the platform's text input (the on-screen keyboard); typing, pasting and
// the editing keys change the text at the caret; Enter or a press anywhere else ends the edit.
//
// Events: onFocusGained and onFocusLost as the focus comes and goes; onValueChanged at every change
// of the text, by the player or by setText; onEndEdit once when an edit ends, with the text as it
// stands. Passwords show one dot per character. The placeholder shows while the text is empty.
// While editing, a text wider than the field shows the part around the caret; at rest it shows
// from its start, cut by the text's own overflow rule.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/TextEditor.h"

namespace engine {

class Image;
class Text;

class InputField : public Selectable, public FocusHandler {
  public:
    enum class ContentType { Standard, Password };
    // What a password field shows for each character.
    static constexpr std::string_view kMask = "\xE2\x80\xA2";  // •
    // The caret is shown and hidden for this long each.
    static constexpr double kCaretBlinkSeconds = 0.5;
    // The caret's width in canvas units; its height is the text's line.
    static constexpr float kCaretWidth = 3;

    Event<> onFocusGained;
    Event<> onFocusLost;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return editor_.text(); }
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);
    // 0: no limit. A lower limit cuts the text (and says so through onValueChanged).
    int characterLimit() const { return editor_.characterLimit(); }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType type);

    Text* textComponent() const { return text_.get(); }
    void setTextComponent(Text* text);
    Object* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Object* placeholder);

    bool isFocused() const { return editing_; }
    // Takes the focus as a press on it would; ends the edit by giving it up.
    void activate();
    void deactivate();

    // The caret, a byte offset into text(), on a character boundary.
    std::size_t caret() const { return editor_.caret(); }
    void setCaret(std::size_t offset);
    // What the text component shows now.
    std::string displayedText() const;

    bool acceptsFocus() const override { return isActiveAndEnabled() && isInteractable(); }
    void onSelect() override;
    void onDeselect() override;
    bool onText(std::string_view text, bool pasted) override;
    bool onKey(Key key) override;
    void onPointerDown(PointerEvent& event) override;

  protected:
    void onDisable() override;
    void lateUpdate() override;

  private:
    void changed(bool notify);
    void refresh();
    // Characters as shown (masked for passwords), and their boundaries.
    std::string shown() const;
    float measure(std::string_view text) const;
    Image& caretImage();
    void placeCaret();

    TextEditor editor_;
    ContentType contentType_ = ContentType::Standard;
    Handle<Text> text_;
    Handle<Object> placeholder_;
    Handle<Image> caret_;
    bool editing_ = false;
    double blinkStart_ = 0;
    // The shown part while editing: a window of characters [first, last) of the text.
    int windowFirst_ = 0;
    int windowLast_ = 0;
};

}  // namespace engine
