#pragma once
// DownloadCardView: how the download overlay's card looks in each state of the queue. While a
// pack comes in, a cloud beside the counter and its bar; when the queue has failed, a crossed-out
// cloud in the attention colour beside "Download failure" with the name of the pack that did not
// come under it, and Retry; when it is complete, a tick beside "Download Complete" and Play. A
// line with nothing under it stands in the middle of the card.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shop/download/KTStoreKitHandler.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace scenes {

class DownloadCardView : public engine::Component {
  public:
    // The counter's height on the card with its bar under it, and without.
    float textWithBarY = 0;
    float textAloneY = 0;

    engine::Handle<KTStoreKitHandler> queue;
    engine::Handle<engine::Text> icon;
    engine::Handle<engine::Object> text;
    engine::Handle<engine::Object> bar;
    // The failed pack's name, where the bar stands while downloading.
    engine::Handle<engine::Text> detail;

  protected:
    void update() override;

  private:
    // What was last shown, so that an unchanged card is left alone.
    KTStoreKitHandler::State state_ = KTStoreKitHandler::State::Idle;
    bool barShown_ = false;
    bool shownOnce_ = false;
};

}  // namespace scenes
