#pragma once
// The shop played through the driver: the shop front and its pack page, found as the menu scene
// holds them, and what a player's hand does there: open the shop from home, answer what pops up,
// read a row's tiles, tap a tile's tag.
#include <string>
#include <vector>

#include "journeys/menus/MenuJourney.h"
#include "shop/ShopRules.h"

namespace engine {
class Object;
}
class ShopViewControllerUGUI;
class ShopImagesControllerUGUI;
class ShopSubcategoryUGUI;
class ShopPromotionUGUI;

namespace journeys {

class ShopJourney : public MenuJourney {
  protected:
    ShopViewControllerUGUI* Shop();
    ShopImagesControllerUGUI* Page();
    // The page of the current tab is built and nothing slides.
    bool Built();
    // Answers with OK every popup that waits, one after the other.
    void AnswerQueuedPopups();
    void OpenShop();
    // Presses the tab's button and waits for its page.
    void SwitchTab(const std::string& button, shop::ShopTab tab);
    // Waits for a YES/NO question and answers YES.
    void AnswerYes();
    // The titles of the tiles that show in the named row, left to right.
    std::vector<std::string> TilesOf(const std::string& rowName);
    std::string RowTitle(std::size_t slot);
    glm::vec2 CentreOf(const std::string& pathPart);
    // The tile of the built page that shows this pack (its folder name), none when no row has it.
    ShopSubcategoryUGUI* TileOf(const std::string& packFolderName);
    // Scrolls the page until the object lies whole in the rows' view; answers whether it does.
    bool ScrollIntoView(engine::Object& target);
    // Scrolls the page so that the tile's row is in view, then taps the tile's tag or button as a
    // finger would (its child named `name`, or the tile itself when `name` is empty).
    void TapTile(const std::string& packFolderName, const std::string& name = {});
    // The carousel's banners, in their order in the row now.
    std::vector<ShopPromotionUGUI*> Banners();
    // What a banner shows in its picture's place.
    enum class BannerShows { Spinner, Picture, Unavailable };
    static BannerShows ShownBy(const ShopPromotionUGUI& banner);
    // Shoots the screen into build/<preset>/look/NAME.png for looking at, and checks what a fault
    // would show: no text below 34 units, everything but the rows' sideways lists whole on the
    // screen, every button a touch target of 110 units or more.
    void LookAt(const std::string& name);
};

}  // namespace journeys
