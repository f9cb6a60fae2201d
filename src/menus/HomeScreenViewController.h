#pragma once
// HomeScreenViewController: the home screen, the first panel of the menu: the slideshow behind
// the game's name and its buttons Play, Shop, Settings and Like. It shows on the first menu entry
// of a run, with its buttons coming in one after another; after a puzzle it hides itself before
// its first frame and leaves the collection screen in front. Play uncovers the collection
// screen on the pack shown last; Shop slides the shop in; a pack named by a notification opens
// on its page at once. The menu works with one finger while this screen's scene is up.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class HomeScreenAnimationTween;

namespace engine {
class Animation;
class Object;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class HomeScreenViewController : public engine::Component {
  public:
    static constexpr float kButtonsDelay = 2.217f;
    static constexpr float kButtonSeconds = 0.55f;
    static constexpr float kShopButtonDelay = 0.25f;
    static constexpr float kLikeWait = 2;
    static constexpr float kLikeSeconds = 0.4f;
    static constexpr float kLikeDelay = 0.25f;
    // The buttons come up from below their place, Like from the left.
    static constexpr float kButtonFromY = -300;
    static constexpr float kLikeFromX = -400;
    static constexpr float kSlideSeconds = 0.5f;

    engine::Handle<engine::Object> homeAnimationObject;
    engine::Handle<engine::Object> buttonPlay;
    engine::Handle<engine::Object> buttonShop;
    engine::Handle<engine::Object> buttonSettings;
    engine::Handle<engine::Object> buttonFacebook;  // Like: rates the game
    engine::Handle<engine::Animation> anim;
    engine::Handle<engine::Object> collection;
    engine::Handle<engine::Object> blocker;
    engine::Handle<HomeScreenAnimationTween> tweenAnimation;

    bool firstPass = true;
    bool showCategory = false;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> pushCategory;

    void OnPlayPressed();
    void OpenShop();
    void OnLikeUsPressed();
    // The Settings button: the popup host opens the settings.
    void OnSettingsPressed();
    void playanimationcomplete();
    void ShopOpened();
    // The shop's Back has begun to slide it away: the home screen comes back under it.
    void ShopClosed();
    // The collection screen's Back while the menu has no shop: the home screen rises over the
    // collection screen, which hides once it is covered.
    void ReturnFromCollection();
    void EnableAnimation();

    // The panel that shows and hides: the home screen's own.
    engine::Object* HomePanel() const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine ShowButtons();
    void AnimateButton(engine::Object& button, float dt, float delay);
    void AnimateLikeButton(engine::Object& button, float dt, float delay);
    void ReturnedFromCollection();
    void SetButtonsShown(bool shown);

    bool playing_ = false;  // the Play slide runs
};
