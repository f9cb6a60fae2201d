/*
 * Keeps an edited line's text, caret and visible part in step. TextEditor holds the real text and
 * caret; after a change there refresh() picks the window of characters that fits, writes it to the
 * text component and has placeCaret() position the caret image. activate() and deactivate() only
 * ask the event system to move the focus; onSelect() and onDeselect() set and clear editing_, on
 * which typing, keys and the caret depend. Edits and caret moves reset blinkStart_, from which
 * lateUpdate() derives the blink.
 */
#include "engine/ui/widgets/InputField.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/SharedText.h"
#include "engine/draw/Text.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {
namespace {

// The text's line height as a share of its font size, for the caret's height.
constexpr float kCaretHeightShare = 1.2f;

}  // namespace

void InputField::setText(std::string_view text) {
    if (editor_.setText(text)) changed(true);
}

void InputField::setTextWithoutNotify(std::string_view text) {
    if (editor_.setText(text)) changed(false);
}

void InputField::setCharacterLimit(int limit) {
    if (editor_.setCharacterLimit(limit)) changed(true);
}

// No onValueChanged here: masking alters what is shown, while text() stays as it was.
void InputField::setContentType(ContentType type) {
    contentType_ = type;
    refresh();
}

void InputField::setTextComponent(Text* text) {
    text_ = text;
    refresh();
}

void InputField::setPlaceholder(Object* placeholder) {
    placeholder_ = placeholder;
    refresh();
}

// The window follows the caret if the field is being edited. A position set before the focus
// arrives does not last, since onSelect() moves the caret to the end.
void InputField::setCaret(std::size_t offset) {
    editor_.setCaret(offset);
    blinkStart_ = world().time().unscaledTime;
    refresh();
}

void InputField::activate() {
    if (EventSystem* events = EventSystem::current(world()); events && acceptsFocus())
        events->setFocus(&object());
}

void InputField::deactivate() {
    if (EventSystem* events = EventSystem::current(world()); events && events->focused() == &object())
        events->clearFocus();
}

void InputField::onSelect() {
    editing_ = true;
    editor_.end();
    blinkStart_ = world().time().unscaledTime;
    refresh();
    onFocusGained.raise();
}

// The guard makes an edit end once. editing_ is cleared before the events, so a handler that gives
// up the focus again cannot raise them twice, and refresh() has by then hidden the caret and shown
// the text from its start.
void InputField::onDeselect() {
    if (!editing_) return;
    editing_ = false;
    refresh();
    onEndEdit.raise(editor_.text());
    onFocusLost.raise();
}

bool InputField::onText(std::string_view text, bool) {
    if (!editing_) return false;
    if (editor_.insert(text)) changed(true);
    return true;
}

bool InputField::onKey(Key key) {
    if (!editing_) return false;
    switch (key) {
        case Key::Backspace:
            if (editor_.backspace()) changed(true);
            return true;
        case Key::Delete:
            if (editor_.deleteForward()) changed(true);
            return true;
        case Key::Left:
            editor_.left();
            break;
        case Key::Right:
            editor_.right();
            break;
        case Key::Home:
            editor_.home();
            break;
        case Key::End:
            editor_.end();
            break;
        case Key::Enter:
            deactivate();
            return true;
        default:
            return false;
    }
    // Only the caret keys get here. The text is the same, so there is no onValueChanged, but the
    // window may have to move to keep the caret in view.
    blinkStart_ = world().time().unscaledTime;
    refresh();
    return true;
}

void InputField::onPointerDown(PointerEvent& event) {
    Selectable::onPointerDown(event);
    Text* t = text_.get();
    if (!editing_ || !t) return;
    // The caret goes to the character boundary nearest the finger.
    auto local = event.localPosition(t->transform());
    if (!local) return;
    const std::string s = shown();
    const std::vector<std::size_t> b = TextEditor::boundaries(s);
    const int chars = static_cast<int>(b.size()) - 1;
    // Clamped to the characters now shown, so that indexing b stays in range.
    const int first = std::min(windowFirst_, chars);
    const int last = std::clamp(windowLast_, first, chars);
    const std::string_view window = std::string_view(s).substr(b[first], b[last] - b[first]);
    const Rect r = t->transform().rect();
    const float width = measure(window);
    const HAlign align = t->style().align;
    const float left = align == HAlign::Left     ? r.x
                       : align == HAlign::Center ? r.x + (r.width - width) / 2
                                                 : r.x + r.width - width;
    // For characters 10 wide, a press 14 from the left edge is 4 from boundary 1 and 6 from
    // boundary 2, so 1 wins; on a tie the strict comparison keeps the earlier one.
    int best = first;
    float bestDistance = INFINITY;
    for (int i = first; i <= last; ++i) {
        float x = left + measure(std::string_view(s).substr(b[first], b[i] - b[first]));
        if (std::abs(x - local->x) < bestDistance) {
            bestDistance = std::abs(x - local->x);
            best = i;
        }
    }
    // The shown text has as many characters as the real one, so the index carries over.
    const std::vector<std::size_t> real = TextEditor::boundaries(editor_.text());
    // best counts characters because byte offsets differ under the mask: the password "añb" has
    // boundaries 0, 1, 3, 4, so index 2 gives byte 3, while among the three-byte dots it is byte
    // 6.
    setCaret(real[std::min<std::size_t>(best, real.size() - 1)]);
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();
    // Disabled while focused and the event system gone too: the edit still ends.
    if (editing_) onDeselect();
}

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    if (!editing_ || !caret_) return;
    // The caret blinks while the field is being edited, starting visible after every change.
    const double since = world().time().unscaledTime - blinkStart_;
    // With half-second phases, 0.2 s gives 0 and shows the caret, 0.7 s gives 1 and hides it, 1.2
    // s gives 2 and shows it again.
    const bool on = static_cast<long long>(std::floor(since / kCaretBlinkSeconds)) % 2 == 0;
    if (caret_->enabled() != on) caret_->setEnabled(on);
}

// The display is brought up to date before the event, so a handler finds the new text in
// displayedText() as well.
void InputField::changed(bool notify) {
    blinkStart_ = world().time().unscaledTime;
    refresh();
    if (notify) onValueChanged.raise(editor_.text());
}

std::string InputField::shown() const {
    return contentType_ == ContentType::Password ? TextEditor::masked(editor_.text(), kMask) : editor_.text();
}

float InputField::measure(std::string_view text) const {
    const Text* t = text_.get();
    if (!t || text.empty()) return 0;
    const Canvas* canvas = t->canvas();
    return SharedText().measure(text, t->style(), 0, canvas ? canvas->scaleFactor() : 1.0f).x;
}

std::string InputField::displayedText() const {
    return text_ ? text_->text() : std::string();
}

// Made when first needed, as a child of the text, so that its anchors refer to the text's
// rectangle. The caller must have checked text_, which is dereferenced here.
Image& InputField::caretImage() {
    if (!caret_) {
        Object& o = text_->object().createChild("Caret");
        Image& image = o.add<Image>();
        image.setRaycastTarget(false);
        image.setEnabled(false);
        caret_ = &image;
    }
    return *caret_;
}

void InputField::refresh() {
    if (placeholder_ && placeholder_->activeSelf() != editor_.text().empty())
        placeholder_->setActive(editor_.text().empty());
    Text* t = text_.get();
    if (!t) return;
    const std::string s = shown();
    const std::vector<std::size_t> b = TextEditor::boundaries(s);
    const int chars = static_cast<int>(b.size()) - 1;
    windowFirst_ = 0;
    windowLast_ = chars;
    if (editing_) {
        // A window of characters that fits the field and holds the caret: it starts as late as
        // it must for the caret to show, and runs on as far as there is room.
        const float room = t->transform().rect().width;
        const int caretAt = editor_.caretCharacter();
        auto width = [&](int from, int to) {
            return measure(std::string_view(s).substr(b[from], b[to] - b[from]));
        };
        // Take ten characters of 10 units each and room for 45. With the caret at 7 the start
        // becomes 3 (40 units up to the caret) and the end stays 7, as one more character would
        // need 50. With the caret at 2 the start is 0 and the end 4.
        if (width(0, chars) > room) {
            // Both ends by halving, since a width only grows with the characters it holds: a
            // pasted page must not cost a measure per character.
            int lo = 0, hi = caretAt;  // the first start at which the part up to the caret fits
            while (lo < hi) {
                int mid = (lo + hi) / 2;
                if (width(mid, caretAt) > room)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            const int first = lo;
            lo = caretAt, hi = chars;  // the last end at which the window still fits
            while (lo < hi) {
                // Rounded up because lo = mid must make progress: with lo 4 and hi 5, rounding
                // down would give 4 forever.
                int mid = (lo + hi + 1) / 2;
                if (width(first, mid) <= room)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            const int last = lo;
            windowFirst_ = first;
            windowLast_ = last;
        }
    }
    std::string display = s.substr(b[windowFirst_], b[windowLast_] - b[windowFirst_]);
    if (t->text() != display) t->setText(std::move(display));
    placeCaret();
}

void InputField::placeCaret() {
    Text* t = text_.get();
    if (!t) return;
    if (!editing_) {
        if (caret_ && caret_->enabled()) caret_->setEnabled(false);
        return;
    }
    Image& caret = caretImage();
    const std::string s = shown();
    const std::vector<std::size_t> b = TextEditor::boundaries(s);
    const int caretAt = std::clamp(editor_.caretCharacter(), windowFirst_, windowLast_);
    const float before = measure(std::string_view(s).substr(b[windowFirst_], b[caretAt] - b[windowFirst_]));
    const float whole = measure(t->text());
    const Rect r = t->transform().rect();
    const HAlign align = t->style().align;
    const float start = align == HAlign::Left     ? 0
                        : align == HAlign::Center ? (r.width - whole) / 2
                                                  : r.width - whole;
    Transform& ct = caret.transform();
    // With both anchors on the left edge, x counts from there, so r.x is not added as it is in
    // onPointerDown(). In a centred field 200 wide showing 80, with 30 of it before the caret, x
    // is 60 + 30 = 90.
    ct.setAnchors({0, 0.5f}, {0, 0.5f});
    ct.setSizeDelta({kCaretWidth, t->style().size * kCaretHeightShare});
    ct.setAnchoredPosition({start + before, 0});
    caret.setColor(t->color());
    if (!caret.enabled()) caret.setEnabled(true);
}

}  // namespace engine
