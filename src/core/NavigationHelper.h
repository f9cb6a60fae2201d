#pragma once
// NavigationHelper: the screen probe. It answers which screen is showing, so that an opened
// notification can be routed, by looking for the screens' objects at their paths from the scene
// root; only shown objects count. It also keeps the one mark the home screen leaves: HomeShowed.
#include <string_view>

#include "core/Singleton.h"
#include "engine/core/Object.h"

// What the profile popup offers the probe: the container it shows its content in.
class IKTProfilePanel {
  public:
    virtual ~IKTProfilePanel() = default;
    virtual engine::Object* ProfileContainer() const = 0;
};

class NavigationHelper : public Singleton<NavigationHelper> {
  public:
    static constexpr std::string_view kTypeName = "NavigationHelper";

    static constexpr std::string_view kHomeScreenPath = "/Canvas - Collection/Home Screen";
    static constexpr std::string_view kPackPagePath = "/Canvas - Shop/Panel - Shop Subcategory";
    static constexpr std::string_view kCollectionPath = "/Canvas - Collection/Panel - MyCollection";
    static constexpr std::string_view kMainShopPath = "/Canvas - Shop/Panel - MainShop";
    static constexpr std::string_view kProfilePath = "/Canvas - Popup/Panel - Profile";
    static constexpr std::string_view kGameMenuPath = "/Static Canvas/Button - Game Menu";

    bool HomeShowed = false;

    bool IsHomeScreen() const;
    // A puzzle runs: the transit scene "Empty" stays the active scene while the puzzle scene is
    // added to it.
    bool IsGamePlay() const;
    bool IsCollection() const;    // a pack page of the shop
    bool IsMyCollection() const;  // the collection screen
    bool IsMainShop() const;
    bool IsProfilePanel() const;
    bool IsGamePause() const;

  private:
    bool Shown(std::string_view path) const;
};
