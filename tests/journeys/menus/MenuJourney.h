#pragma once
// The menus played through the driver: the real game on the built-in service, a data folder kept
// from one start to the next, and the helpers a player's hand would be: press what shows, tap the
// centred picture, open a pack as the shop's tile opens it, assemble a puzzle piece by piece and
// leave it.
#include <functional>
#include <string>

#include "journeys/StartUpJourney.h"
#include "platform/DateTime.h"

class KTMainMenuHudController;
class KTMyCollectionMenu;
class FilmStripScrollHandler;
class GamePlayManager;

namespace journeys {

// A screen a journey runs on: its name in the test's name, and the driver's --device text.
struct JourneyScreen {
    const char* name;
    const char* device;
};

// The tablet, the phone and a 2.2:1 phone.
inline constexpr JourneyScreen kJourneyScreens[] = {
    {"tablet", "tablet"}, {"phone", "phone"}, {"wide", "2400x1080@400"}};

class MenuJourney : public StartUpJourney {
  protected:
    // Starts on the given day (the driver's own one when none) and waits for the menu.
    void StartOn(platform::DateTime day, bool offline = false);
    void StartOnDefaultDay(bool offline = false);
    // Starts on a device screen (see kJourneyScreens) on the driver's own day; with a settings
    // file, against the services it names, in step with the wall clock (see realPace).
    void StartOnScreen(const char* device, bool offline = false, const std::string& settingsFile = {});

    KTMyCollectionMenu* Collection();
    KTMainMenuHudController* PopupHost();
    FilmStripScrollHandler* Strip();

    // Frames until `done` or the guard passes.
    bool WaitFor(const std::function<bool()>& done, double guardSeconds = 20);
    // Servers that answer in real time are waited for in real time: while set, WaitFor lets no
    // more game time pass than wall-clock time.
    bool realPace = false;
    void Press(const std::string& name);
    bool Shown(const std::string& name);
    // The home screen's buttons have come in and Play takes the player to a filled strip.
    void PlayFromHome();
    // Waits until the strip has filled and a cell sits in the centre.
    bool StripSettled();
    // The title of the centred picture, as the screen shows it.
    std::string CentredTitle();
    int CentredNumber();
    // A tap on the centred picture.
    void TapCentredPicture();
    // Drags the strip by this many cells (positive: toward later pictures) and lets it settle.
    void Swipe(int cells);
    // What a pack tile of the shop does for a pack in the collection.
    void OpenPackAsTheShopDoes(const std::string& packFolderName);

    // In a puzzle: waits for the pieces to be cut; assembles every piece (rotation off) until
    // the completion screen shows; leaves through the in-game menu.
    bool PuzzleReady(double guardSeconds = 60);
    GamePlayManager* Puzzle();
    void AssembleEveryPiece();
    void PlacePieces(int count);
    bool BackInMenu(double guardSeconds = 30);
};

}  // namespace journeys
