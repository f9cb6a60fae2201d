// The menu scene's shell: the four screens' canvases and panels at their places, named as the
// screens and the screen probe find them, and the popup host's canvas with its dimmed
// background. The screens themselves are templates registered by the menus and the shop
// ("Menu - Home", "Menu - Collection", "Menu - Shop", "Menu - Pack Page", "Menu - Popups"); each
// present template is made inside its panel. A home panel without its template shows the
// welcome card.
#include "core/KTConstants.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuShellView.h"
#include "scenes/ui/Layout.h"
#include "shop/ArchiveManager.h"

namespace scenes {

namespace {

// Screens off view wait this far below their place.
constexpr float kScreenWaitY = -2880;
constexpr float kCollectionWaitY = -2800;
// Where the loading screen had them, so that the menu takes over without a jump.
constexpr float kWelcomeLogoY = 250;
constexpr float kWelcomeTitleY = 60;
constexpr float kWelcomeLineY = -110;

void Fill(engine::Object& panel, const char* templateName) {
    engine::World& world = panel.world();
    if (world.hasTemplate(templateName)) world.instantiate(templateName, &panel);
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    ui::Camera(scene);
    ui::Node background = ui::Canvas(scene, "Canvas - Background", theme::kBackgroundSortOrder);
    ui::Ground(background);

    ui::Node collection = ui::Canvas(scene, "Canvas - Collection", 0).tag("Canvas - Collection");
    ui::Node myCollection = ui::Panel(collection, "Panel - MyCollection").at(0, kCollectionWaitY).hidden();
    // The home screen is drawn over the collection screen, which waits under it for Play.
    ui::Node home = ui::Panel(collection, "Home Screen");

    ui::Node shop = ui::Canvas(scene, "Canvas - Shop", 1);
    // The archive list is read as the scene starts, before the shop builds its tabs from it.
    shop.object().add<ArchiveManager>();
    ui::Node mainShop = ui::Panel(shop, "Panel - MainShop").at(0, kScreenWaitY).hidden();
    ui::Node packPage = ui::Panel(shop, "Panel - Shop Subcategory").at(0, kScreenWaitY).hidden();

    ui::Node popups = ui::Canvas(scene, "Canvas - Popup", theme::kPopupSortOrder - 1).tag("Canvas - Popup");
    ui::Backdrop(popups, "Transparent BG").hidden();

    engine::World& world = scene.world();
    if (world.hasTemplate("Menu - Home")) {
        Fill(home, "Menu - Home");
    } else {
        ui::Icon(home, "Logo", engine::icons::kPuzzle, 170, theme::kAccent).at(0, kWelcomeLogoY);
        ui::Label(home, "Title", "Tessora", theme::TextRole::Display).size(1200, 200).at(0, kWelcomeTitleY);
        ui::Node line =
            ui::Label(home, "Welcome", "", theme::TextRole::Body).size(1200, 80).at(0, kWelcomeLineY);
        home.object().add<MenuShellView>().welcome =
            engine::Handle<engine::Text>(line.object().get<engine::Text>());
    }
    Fill(myCollection, "Menu - Collection");
    Fill(mainShop, "Menu - Shop");
    Fill(packPage, "Menu - Pack Page");
    Fill(popups, "Menu - Popups");
}

}  // namespace scenes
