#pragma once
// SnapRotatingScroll: the endless carousel of featured banners at the top of the shop's front
// page. One banner fills the view; a swipe longer than 250 units moves to the neighbour with a
// short overshooting snap, a shorter one snaps back; banners wrap around, so the row never ends;
// it may advance by itself; and it reports the banner in view ("UpdatePagination" with its index
// in the order the row was built) so that the shop lights the matching page dot. With one banner
// it stands still; with none it does nothing. The banner order and index arithmetic live in
// CarouselTrack, apart from the scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "shop/CarouselTrack.h"

namespace engine {
class Object;
class ScrollRect;
struct PointerEvent;
}  // namespace engine

class SnapRotatingScroll : public engine::Component {
  public:
    static constexpr float kSnapSeconds = 0.5f;
    static constexpr float kInitDelay = 0.01f;

    bool autoScroll = true;
    int autoScrollAfterTime = 5;
    bool updatePagination = true;
    engine::Handle<engine::Object> paginationObject;
    int startIndex = 1;

    // The row's banners are in place: set up 0.01 s later, once their sizes are settled.
    void ScheduleInit();
    void Init();
    void MoveToNext();
    void MoveToPrev();
    void MoveBack();
    void WrapScrollItems();
    void UpdateNormalizedValue(float position);

    const shop::CarouselTrack& Track() const { return track_; }
    bool isTweening = false;
    bool isDraging = false;

  protected:
    void onDisable() override;

  private:
    void OnDragBegin(const engine::PointerEvent& event);
    void OnDragMove(const engine::PointerEvent& event);
    void OnDragEnd(const engine::PointerEvent& event);
    void SnapTo(int target);
    void Relayout();
    void Report();
    float ContentX() const;
    engine::Routine AutoScroll();

    engine::Handle<engine::ScrollRect> _scroll;
    std::vector<engine::Handle<engine::Object>> banners_;  // in content order
    shop::CarouselTrack track_;
    float distance = 0;
    float dragStartX_ = 0;
    bool subscribed_ = false;
};
