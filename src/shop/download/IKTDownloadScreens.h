#pragma once
// What the pack download queue asks of the shop's screens. The pack page and the shop front
// implement these on their components; the queue finds them among the shown objects of the menu
// scene and does without them while none shows (a get from the completion screen, a test).
#include <memory>
#include <string_view>

namespace KTDataModel {
class KTSubCategoryModel;
}

class IKTPackPageDownloads {
  public:
    virtual ~IKTPackPageDownloads() = default;
    // The page's get button stops or starts taking taps.
    virtual void DisableBuyButton() = 0;
    virtual void EnableBuyButton() = 0;
    // The page's strip packs itself away and the page then shows the message with its own
    // progress slider.
    virtual void StartPacking(std::string_view message) = 0;
};

class IKTOwnedPackOpener {
  public:
    virtual ~IKTOwnedPackOpener() = default;
    // Opens one of the player's packs on the collection screen; `element` names what was tapped,
    // for the analytics.
    virtual void OwnedSubcategorySelected(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                                          std::string_view element) = 0;
};
