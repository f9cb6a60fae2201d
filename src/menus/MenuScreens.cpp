/*
 * Finds the screens and overlays of the menu scene for the code that needs them. Each lookup
 * searches the scene afresh and keeps nothing, so a result holds for the moment of the call and
 * can be null. The functions that act on what they find do nothing when it is absent.
 */
#include "menus/MenuScreens.h"

#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "menus/HomeScreenViewController.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/ProfileButtonHandler.h"

namespace menus {

namespace {

constexpr int kFrontOrder = 1;
constexpr int kBackOrder = 0;

template <class T>
T* Below(engine::Object* object) {
    // A null object passes through as null, so the finders below can nest one lookup inside
    // another without a check between the steps.
    return object ? object->getInChildren<T>(true) : nullptr;
}

void SetOrder(engine::World& world, std::string_view canvasName, int order) {
    engine::Object* object = world.find(canvasName);
    if (engine::Canvas* canvas = object ? object->get<engine::Canvas>() : nullptr)
        canvas->setSortingOrder(order);
}

}  // namespace

void SendToPopupHost(engine::World& world, std::string_view message) {
    if (engine::Object* host = world.findWithTag(kPopupCanvasTag)) host->sendMessage(message);
}

engine::Object* ScreenPanel(engine::World& world, std::string_view canvas, std::string_view panel) {
    engine::Object* root = world.find(canvas);
    return root ? root->find(panel) : nullptr;
}

// The component sits on the tagged canvas itself, so get is enough; the home and shop screens lie
// below a panel and go through Below.
KTMyCollectionMenu* Collection(engine::World& world) {
    engine::Object* canvas = world.findWithTag(kCollectionCanvasTag);
    return canvas ? canvas->get<KTMyCollectionMenu>() : nullptr;
}

KTMainMenuHudController* PopupHost(engine::World& world) {
    engine::Object* canvas = world.findWithTag(kPopupCanvasTag);
    return canvas ? canvas->get<KTMainMenuHudController>() : nullptr;
}

HomeScreenViewController* Home(engine::World& world) {
    return Below<HomeScreenViewController>(ScreenPanel(world, kCollectionCanvas, kHomePanel));
}

ProfileButtonHandler* ProfileButton(engine::World& world) {
    return Below<ProfileButtonHandler>(world.findWithTag(kPopupCanvasTag));
}

IKTShopScreen* ShopScreen(engine::World& world) {
    return Below<IKTShopScreen>(ScreenPanel(world, kShopCanvas, kMainShopPanel));
}

IKTPackPage* PackPage(engine::World& world) {
    return Below<IKTPackPage>(ScreenPanel(world, kShopCanvas, kPackPagePanel));
}

void SetDownloadBlocker(engine::World& world, bool isActive) {
    // The overlay is found by its interface, wherever it is in the world, so this depends on no
    // name or tag.
    if (auto* overlay = world.findObjectOfType<IKTDownloadOverlay>()) overlay->SetDownloadBlocker(isActive);
}

void ShowDownloadOverlay(engine::World& world) {
    if (auto* overlay = world.findObjectOfType<IKTDownloadOverlay>()) overlay->ShowProgressBarOnSceneChange();
}

void HideDownloadOverlay(engine::World& world) {
    if (auto* overlay = world.findObjectOfType<IKTDownloadOverlay>()) overlay->HideProgressBarOnSceneChange();
}

void PutShopInFront(engine::World& world, bool shopInFront) {
    // Both orders are set on each call, one to 1 and the other to 0, so the two canvases do not
    // tie and their earlier order does not matter.
    SetOrder(world, kShopCanvas, shopInFront ? kFrontOrder : kBackOrder);
    SetOrder(world, kCollectionCanvas, shopInFront ? kBackOrder : kFrontOrder);
}

}  // namespace menus
