#pragma once
// KTPopupController: the popup queue. Every alert and confirmation of the game is a popup made
// from the template "General - Popup" and passed through here. At most one queued popup is on
// screen at a time, in the order of the requests (high priority before low); the receiver of
// the one on screen calls PopupComplete once it has its answer, which destroys that popup and
// shows the next. The queue also answers the device back key for the popup on screen.
//
// It exists once for the run and survives scene loads; the popups themselves live in the scene
// that was open when they were asked for, and go with it.
#include <string_view>
#include <vector>

#include "core/IKTPopupViewDelegate.h"
#include "core/KTPopupViewController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class KTPopupController : public engine::Component {
  public:
    static constexpr const char* kTemplateName = "General - Popup";

    static KTPopupController* Instance(engine::World& world);

    template <class D>
    void ShowSingleButtonPopup(D& popupDelg, std::string_view message, std::string_view title,
                               std::string_view btnTitle, bool isOptional, bool isHighPriority,
                               bool leftAlignment) {
        if (KTPopupViewController* view = MakePopup()) {
            view->SetPopupView(popupDelg, title, message, btnTitle, isOptional, leftAlignment);
            Queue(view->object(), isHighPriority);
        }
    }
    template <class D>
    void ShowTwoButtonPopup(D& popupDelg, std::string_view message, std::string_view title,
                            std::string_view btn1Title, std::string_view btn2Title, bool isHighPriority) {
        if (KTPopupViewController* view = MakePopup()) {
            view->SetPopupViewWithTwoButtons(popupDelg, title, message, btn1Title, btn2Title);
            Queue(view->object(), isHighPriority);
        }
    }

    // The popup on screen is done: it goes, and the next one shows.
    void PopupComplete();
    // The back key: answers the popup on screen (Cancel when it has one, else OK; never the
    // close button) and says whether a popup took the key.
    bool BackButtonPressed();
    // Forgets every queued popup; they vanish with their scene.
    void ClearQueue();

    // The popup on screen, if any.
    KTPopupViewController* Current() const;
    std::size_t QueuedCount() const { return _highPriorityPopup.size() + _lowPriorityPopup.size(); }

  protected:
    void awake() override;

  private:
    KTPopupViewController* MakePopup();
    void Queue(engine::Object& popup, bool isHighPriority);
    void Prune();

    std::vector<engine::Handle<engine::Object>> _highPriorityPopup;
    std::vector<engine::Handle<engine::Object>> _lowPriorityPopup;
    bool _isLowPriorityPopupInDisplay = false;
};
