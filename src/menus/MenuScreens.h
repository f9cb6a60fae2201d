#pragma once
// How the screens of the menu scene find one another: by the names and tags the scene gives
// their objects, and by the messages that travel between them as text. Each screen is a template
// of its own, so none holds another's objects; they meet here once the scene is built.
#include <string_view>

namespace engine {
class Object;
class World;
}  // namespace engine

class HomeScreenViewController;
class IKTPackPage;
class IKTShopScreen;
class KTMainMenuHudController;
class KTMyCollectionMenu;
class ProfileButtonHandler;

namespace menus {

inline constexpr std::string_view kPopupCanvasTag = "Canvas - Popup";
inline constexpr std::string_view kCollectionCanvasTag = "Canvas - Collection";
inline constexpr std::string_view kLoadingCanvasTag = "Canvas - Loading";
inline constexpr std::string_view kCollectionCanvas = "Canvas - Collection";
inline constexpr std::string_view kShopCanvas = "Canvas - Shop";
inline constexpr std::string_view kHomePanel = "Home Screen";
inline constexpr std::string_view kCollectionPanel = "Panel - MyCollection";
inline constexpr std::string_view kMainShopPanel = "Panel - MainShop";
inline constexpr std::string_view kPackPagePanel = "Panel - Shop Subcategory";

// Messages by name, as the play popups and the back key send them.
inline constexpr std::string_view kCloseMessage = "OnCloseButtonClick";
inline constexpr std::string_view kClosePressedMessage = "OnCloseButtonPressed";
inline constexpr std::string_view kDifficultyCloseMessage = "OnDifficultyPopupClose";
inline constexpr std::string_view kInProgressCloseMessage = "OnInProgressPopupClose";
inline constexpr std::string_view kNewGameInProgressMessage = "NewGameInProgress";

// Screens off view wait this far below their place.
inline constexpr float kScreenWaitY = -2880;
inline constexpr float kCollectionWaitY = -2800;
// Popups rise from below the screen.
inline constexpr float kPopupWaitY = -1536;

// Sends a message to the object tagged "Canvas - Popup"; nobody there to take it is no error.
void SendToPopupHost(engine::World& world, std::string_view message);

// The pack download overlay shows again while a download is open, or hides; the downloads go on.
void ShowDownloadOverlay(engine::World& world);
void HideDownloadOverlay(engine::World& world);

// The screens; none while the scene lacks them.
KTMyCollectionMenu* Collection(engine::World& world);
KTMainMenuHudController* PopupHost(engine::World& world);
HomeScreenViewController* Home(engine::World& world);
ProfileButtonHandler* ProfileButton(engine::World& world);
IKTShopScreen* ShopScreen(engine::World& world);
IKTPackPage* PackPage(engine::World& world);

// A panel of a screen canvas, shown or hidden.
engine::Object* ScreenPanel(engine::World& world, std::string_view canvas, std::string_view panel);

// The download overlay's input blocker, when the run has a download overlay.
void SetDownloadBlocker(engine::World& world, bool isActive);

// The collection canvas and the shop canvas swap their drawing order by which is in front.
void PutShopInFront(engine::World& world, bool shopInFront);

}  // namespace menus
