/*
 * Keeps the download card's icon, counter line and failed-pack name in step with the queue by
 * polling it every frame. Each pass first settles whether the bar is up, then compares that and
 * the queue's state with what was last shown, and touches the widgets only on a change.
 */
#include "scenes/shop/download/DownloadCardView.h"

#include "catalogue/KTSubCategoryModel.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/draw/Text.h"
#include "engine/render/Icons.h"
#include "scenes/Theme.h"

namespace scenes {

namespace {

using State = KTStoreKitHandler::State;

struct CardLook {
    char32_t icon;
    engine::Color color;
};

CardLook LookOf(State state) {
    switch (state) {
        case State::Failed:
            return {engine::icons::kCloudOff, theme::kAttention};
        case State::Complete:
            return {engine::icons::kCheckCircle, theme::kProgress};
        case State::Idle:
        case State::Downloading:
        case State::Unpacking:
            break;
    }
    return {engine::icons::kCloudDownload, theme::kProgress};
}

}  // namespace

void DownloadCardView::update() {
    KTStoreKitHandler* handler = queue.get();
    if (!handler) return;
    const State state = handler->CurrentState();
    const bool failed = state == State::Failed;
    engine::Object* b = bar.get();
    // A failed pack's bar stands still; its name takes the bar's place until Retry starts it again.
    if (b && failed && b->activeSelf()) b->setActive(false);
    // Read after the bar has been put out, so a failure is laid out in the same frame and not one
    // later.
    const bool barShown = b && b->activeSelf();
    // The stored values start as Idle with no bar, which an idle queue would match, so shownOnce_
    // forces the first pass through.
    if (shownOnce_ && state == state_ && barShown == barShown_) return;
    shownOnce_ = true;
    state_ = state;
    barShown_ = barShown;
    const CardLook look = LookOf(state);
    if (engine::Text* glyph = icon.get()) {
        glyph->setText(engine::IconText(look.icon));
        glyph->setColor(look.color);
    }
    if (engine::Text* name = detail.get()) {
        const KTStoreKitHandler::Pack& head = handler->HeadPack();
        name->setText(failed && head ? head->SubCatDisplayName() : std::string());
        name->object().setActive(failed && head);
    }
    if (engine::Object* line = text.get()) {
        glm::vec2 at = line->transform().anchoredPosition();
        // A failure counts as having a bar, because the pack's name then stands under the line.
        at.y = barShown || failed ? textWithBarY : textAloneY;
        line->transform().setAnchoredPosition(at);
    }
}

}  // namespace scenes
