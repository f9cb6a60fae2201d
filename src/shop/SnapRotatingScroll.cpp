/*
 * Keeps a row of banners sliding one step at a time and wrapping at its ends. Init gathers the
 * banners and their spacing; after that a drag or the timer asks track_ for a target, SnapTo
 * tweens the content there, and WrapScrollItems finishes the move. Positions are counted in banner
 * steps, and banners_ has to stay in the same order as the content's children, because track_
 * indexes into it. While a snap runs the scroll rect is disabled, and only WrapScrollItems enables
 * it again.
 */
#include "shop/SnapRotatingScroll.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/scroll/ScrollRect.h"

namespace {
constexpr const char* kPaginationMessage = "UpdatePagination";
}

void SnapRotatingScroll::ScheduleInit() {
    invoke(&SnapRotatingScroll::Init, kInitDelay);
}

void SnapRotatingScroll::Init() {
    engine::ScrollRect* scroll = object().get<engine::ScrollRect>();
    if (!scroll || !scroll->content()) return;
    _scroll = engine::Handle<engine::ScrollRect>(scroll);
    // Init may run again for a rebuilt row, and the flag keeps the drag handlers from being
    // subscribed twice.
    if (!subscribed_) {
        scroll->dragStarted.subscribe(this, &SnapRotatingScroll::OnDragBegin);
        scroll->dragMoved.subscribe(this, &SnapRotatingScroll::OnDragMove);
        scroll->dragEnded.subscribe(this, &SnapRotatingScroll::OnDragEnd);
        subscribed_ = true;
    }
    banners_.clear();
    // Inactive children are left out, so they take up no step in the row and no index in the
    // track.
    for (engine::Object& child : scroll->content()->children())
        if (child.activeSelf()) banners_.push_back(child.handle());
    track_.Reset(static_cast<int>(banners_.size()), startIndex);
    distance = banners_.empty() ? 0 : banners_.front()->transform().size().x;
    // With two or more banners the step is their real spacing, gaps included: banners at x 0 and
    // 620 give 620. A lone banner falls back on its own width.
    if (banners_.size() >= 2)
        distance = std::abs(banners_[0]->transform().anchoredPosition().x -
                            banners_[1]->transform().anchoredPosition().x);
    Relayout();
    UpdateNormalizedValue(static_cast<float>(track_.currentIndex));
    isTweening = false;
    isDraging = false;
    stopRoutine(&SnapRotatingScroll::AutoScroll);
    if (autoScroll && track_.count >= 2) startRoutine(&SnapRotatingScroll::AutoScroll);
    if (!banners_.empty()) Report();
}

void SnapRotatingScroll::Relayout() {
    for (std::size_t i = 0; i < banners_.size(); ++i)
        if (engine::Object* banner = banners_[i].get())
            banner->transform().setAnchoredPosition({distance * static_cast<float>(i), 0});
}

float SnapRotatingScroll::ContentX() const {
    engine::ScrollRect* scroll = _scroll.get();
    return scroll && scroll->content() ? scroll->content()->transform().anchoredPosition().x : 0;
}

// Turns a position in steps into a content offset: with a distance of 600, position 2 puts the
// content at x -1200. Fractions occur during a tween.
void SnapRotatingScroll::UpdateNormalizedValue(float position) {
    engine::ScrollRect* scroll = _scroll.get();
    if (!scroll || !scroll->content()) return;
    engine::Transform& content = scroll->content()->transform();
    content.setAnchoredPosition({-position * distance, content.anchoredPosition().y});
}

void SnapRotatingScroll::SnapTo(int target) {
    // The rect is stopped and disabled first, so that neither inertia nor a new drag moves the
    // content against the tween.
    if (engine::ScrollRect* scroll = _scroll.get()) {
        scroll->stopMovement();
        scroll->setEnabled(false);
    }
    // Starts from where the content really is: x -900 with a distance of 600 gives 1.5. A zero
    // distance would divide by zero, so it starts from 0.
    const float from = distance > 0 ? -ContentX() / distance : 0;
    engine::tween(object())
        .value(from, static_cast<float>(target), kSnapSeconds)
        .ease(engine::Ease::OutBack)
        .onValue(this, &SnapRotatingScroll::UpdateNormalizedValue)
        .then(this, &SnapRotatingScroll::WrapScrollItems);
}

void SnapRotatingScroll::MoveToNext() {
    if (isTweening) return;
    if (auto target = track_.Next()) SnapTo(*target);
}

void SnapRotatingScroll::MoveToPrev() {
    if (isTweening) return;
    if (auto target = track_.Prev()) SnapTo(*target);
}

void SnapRotatingScroll::MoveBack() {
    if (isTweening) return;
    SnapTo(track_.currentIndex);
}

void SnapRotatingScroll::WrapScrollItems() {
    switch (track_.WrapEnds()) {
        case shop::CarouselTrack::Wrap::LastToFirst: {
            // The handle list and the sibling order rotate together; changing just one would break
            // the match between them.
            engine::Handle<engine::Object> last = banners_.back();
            banners_.pop_back();
            banners_.insert(banners_.begin(), last);
            if (last) last->setAsFirstSibling();
            break;
        }
        case shop::CarouselTrack::Wrap::FirstToLast: {
            engine::Handle<engine::Object> first = banners_.front();
            banners_.erase(banners_.begin());
            banners_.push_back(first);
            if (first) first->setAsLastSibling();
            break;
        }
        case shop::CarouselTrack::Wrap::None:
            break;
    }
    // The banners take their new places and the content jumps to the current index in the same
    // call, so the rotation isn't seen as movement.
    Relayout();
    UpdateNormalizedValue(static_cast<float>(track_.currentIndex));
    Report();
    if (engine::ScrollRect* scroll = _scroll.get()) scroll->setEnabled(true);
    isTweening = false;
    isDraging = false;
}

void SnapRotatingScroll::Report() {
    if (!updatePagination) return;
    if (engine::Object* receiver = paginationObject.get())
        receiver->sendMessage(kPaginationMessage, track_.rotationIndex);
}

void SnapRotatingScroll::OnDragBegin(const engine::PointerEvent&) {
    if (isDraging || isTweening) return;
    dragStartX_ = ContentX();
    isDraging = true;
}

void SnapRotatingScroll::OnDragMove(const engine::PointerEvent&) {
    // Stops the timer while the finger moves; OnDragEnd starts it afresh, so a full wait follows
    // the drag.
    stopRoutine(&SnapRotatingScroll::AutoScroll);
}

void SnapRotatingScroll::OnDragEnd(const engine::PointerEvent&) {
    if (engine::ScrollRect* scroll = _scroll.get()) scroll->stopMovement();
    if (!isDraging || isTweening) return;
    const float delta = ContentX() - dragStartX_;
    std::optional<int> target;
    switch (shop::CarouselTrack::SwipeFor(delta)) {
        case shop::CarouselTrack::Swipe::Previous:
            target = track_.Prev();
            break;
        case shop::CarouselTrack::Swipe::Next:
            target = track_.Next();
            break;
        case shop::CarouselTrack::Swipe::Back:
            break;
    }
    // A short swipe, or a track with no neighbour to offer, leaves the target empty and the row
    // returns to the current banner.
    SnapTo(target.value_or(track_.currentIndex));
    isTweening = true;
    if (track_.count >= 2) {
        stopRoutine(&SnapRotatingScroll::AutoScroll);
        startRoutine(&SnapRotatingScroll::AutoScroll);
    }
}

engine::Routine SnapRotatingScroll::AutoScroll() {
    for (;;) {
        // The wait comes first, so the opening banner also gets its full time. The loop has no end
        // of its own and runs until stopRoutine.
        co_await seconds(static_cast<float>(autoScrollAfterTime));
        if (!isTweening && !isDraging) MoveToNext();
    }
}

void SnapRotatingScroll::onDisable() {
    stopRoutine(&SnapRotatingScroll::AutoScroll);
}
