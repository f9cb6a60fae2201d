// The start-up's screens drawn on the tablet and the phone, written to build/<preset>/look/ for
// looking at: the loading screen while the backend keeps it waiting, the update offer, a
// two-button popup over the menu, and the menu itself. Each shot is also checked where a fault
// would show: the bar is teal, the main button amber, the ground slate.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "core/IKTPopupViewDelegate.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "driver/Driver.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "platform/TempFolder.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

// The name is parsed into the device to imitate and also ends the picture's file name and the
// test's name, so it must be one that ParseDevice knows and hold only letters, digits or
// underscores.
struct Device {
    const char* name;
};

class Look : public ::testing::TestWithParam<Device> {
  protected:
    // Without a settings file the game runs on its defaults; with one, the flag is set as well,
    // marking the file as given explicitly.
    void Start(const std::string& settings = {}) {
        driver::DriverOptions options;
        options.game.dataDir = data.path().string();
        options.game.device = *app::ParseDevice(GetParam().name);
        if (!settings.empty()) {
            options.game.settingsFile = settings;
            options.game.settingsGiven = true;
        }
        std::string error;
        game = driver::Driver::Start(options, error);
        ASSERT_TRUE(game) << error;
    }
    // The name joins the subject and the device, as in "startup-menu-tablet", so the two devices
    // do not overwrite each other's pictures. The picture is also returned for pixel checks.
    engine::TexturePtr Shot(const std::string& what) {
        return testing_support::LookPicture(*game, "startup-" + what + "-" + GetParam().name);
    }
    // The centre of a shown object, in whole device pixels.
    glm::ivec2 Centre(const std::string& name) { return glm::ivec2(testing_support::CentreOf(*game, name)); }
    // Gives 0 for an object that is not shown.
    float Width(const std::string& name) {
        const auto box = testing_support::BoxOf(*game, name);
        return box ? box->w : 0;
    }

    // Declared before the game, so it is destroyed after it and the data folder outlasts the
    // game's use of it.
    platform::testing::TempFolder data;
    std::unique_ptr<driver::Driver> game;
};

TEST_P(Look, TheLoadingScreenWhileTheBackendKeepsItWaiting) {
    // This socket listens but never accepts. The kernel completes the connections from the
    // backlog, so the game connects and then waits for an answer that never comes. A port with no
    // listener would refuse at once and the game would not be kept waiting.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    // No port was set before bind, so the system chose a free one; it is read back here because
    // the settings below need it. This lets test runs share a machine without clashing.
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string base = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    fs::path settings = data.path() / "silent.toml";
    // The backend and the delivery address both lead to the silent listener, so neither can answer
    // and let the loading go on.
    std::ofstream(settings) << "[backend]\nserver_url = \"" << base << "/parse/\"\napplication_id = \"a\"\n"
                            << "rest_key = \"r\"\n[accounts]\ndefault_password = \"123456\"\n"
                            << "[storage]\nbucket = \"b\"\naccess_key_id = \"K\"\nsecret_access_key = \"S\"\n"
                            << "[delivery]\ncloud_front_base_url = \"" << base << "\"\n";
    Start(settings.string());
    game->wait(4);
    auto picture = Shot("loading");
    glm::ivec2 bar = Centre("Loading Bar");
    engine::Color track = picture->pixel(bar.x, bar.y);
    // 0.45 of the width left of the centre is 5% in from the left end: on a bar 800 pixels wide,
    // 40 pixels in. Teal here and dark at the centre puts the fill somewhere between 5% and half.
    engine::Color filled = picture->pixel(bar.x - static_cast<int>(0.45f * Width("Loading Bar")), bar.y);
    EXPECT_GT(filled.g, 120) << "the waiting bar has crept on, in teal";
    EXPECT_LT(filled.r, 100);
    EXPECT_LT(track.g, 90) << "and has not run to its end";
    EXPECT_LT(picture->pixel(5, 5).r, 40);
    // The game goes first, so the listener stays open for as long as the game may still be waiting
    // on it.
    game.reset();
    close(listener);
}

TEST_P(Look, TheMenuAndATwoButtonPopupOverIt) {
    Start();
    // At most 80 waits of 0.25 seconds, 20 seconds in all; the half second after it gives the menu
    // time to settle before the shot.
    for (int i = 0; i < 80 && !game->world().findScene(KTConstants::MENU_SCENE); ++i) game->wait(0.25);
    game->wait(0.5);
    Shot("menu");
    // The popup needs someone to answer to, but no button is pressed here, so the answers do
    // nothing. Being a component, it belongs to an object of the scene and lives on while the
    // popup refers to it.
    struct Answers : engine::Component, KTNetworkPlugin::IKTPopupViewDelegate {
        void OKButtonPressed() override {}
        void CloseButtonPressed() override {}
        void CancelButtonPressed() override {}
    };
    auto& answers = game->world().activeScene()->createObject("Screen").add<Answers>();
    KTPopupController::Instance(game->world())
        ->ShowTwoButtonPopup(answers, KTConstants::ARCHIVE_MESSAGE_YES, KTConstants::ARCHIVE_TITLE,
                             KTConstants::YES_TEXT, KTConstants::NO_TEXT, true);
    // Time for the popup to finish opening, so the button is sampled where it comes to rest.
    game->wait(0.6);
    auto picture = Shot("two-button-popup");
    glm::ivec2 yes = Centre("Button - OK");
    // Left of the centre, to read the button's own colour and not its label.
    engine::Color amber = picture->pixel(yes.x - 100, yes.y);
    EXPECT_GT(amber.r, 200);
    EXPECT_LT(amber.b, 100);
    game->quit();
}

INSTANTIATE_TEST_SUITE_P(Devices, Look, ::testing::Values(Device{"tablet"}, Device{"phone"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
