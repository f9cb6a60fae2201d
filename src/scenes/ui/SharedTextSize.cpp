/*
 * Keeps a group of labels at one common font size. Labels join through Add, directly or from
 * AddButtonsBelow, and lateUpdate measures the whole group again when a label has joined or its
 * words differ from those last fitted.
 */
#include "scenes/ui/SharedTextSize.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/draw/Text.h"
#include "scenes/ui/ThemedButtonLook.h"

namespace ui {

void SharedTextSize::AddButtonsBelow(const engine::Object& root) {
    for (ThemedButtonLook* look : root.getAllInChildren<ThemedButtonLook>(true))
        if (engine::Text* label = look->label.get(); label && label->style().face != engine::FontFace::Icons)
            Add(*label);
}

void SharedTextSize::Add(engine::Text& label) {
    // The size read here becomes the label's upper limit for good, so add a label before anything
    // has shrunk it.
    members_.push_back({engine::Handle<engine::Text>(&label), label.style().size, {}});
    dirty_ = true;
}

void SharedTextSize::lateUpdate() {
    for (const Member& m : members_)
        if (const engine::Text* label = m.label.get(); label && label->text() != m.fitted) dirty_ = true;
    if (!dirty_) return;
    dirty_ = false;
    // Each at its own size first, to learn what it fits at; then all at the smallest of those.
    float shared = 0;
    for (Member& m : members_) {
        engine::Text* label = m.label.get();
        if (!label) continue;
        // Measuring from the shared size instead would keep the group small after a long text gave
        // way to a short one.
        label->setFontSize(m.size);
        m.fitted = label->text();
        // A label without words has no say in the shared size but is still set to it below.
        if (m.fitted.empty()) continue;
        const float fits = label->layout().fontSize;
        if (fits > 0) shared = shared > 0 ? std::min(shared, fits) : fits;
    }
    if (shared <= 0) return;
    for (Member& m : members_)
        if (engine::Text* label = m.label.get()) label->setFontSize(std::min(m.size, shared));
}

}  // namespace ui
