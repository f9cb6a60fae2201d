// Push notifications: an opened notification names a pack, and the pack opens from whichever
// screen shows: through the hub before the menu came up, by the screen's route afterwards, after
// a question during a puzzle. The screens are stand-ins that write down what they were asked.
#include <gtest/gtest.h>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/KTConstants.h"
#include "core/NavigationHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "platform/desktop/PushClient.h"
#include "services/device/DeviceTestSupport.h"
#include "services/device/IKTPushRoutes.h"
#include "services/device/PushBehaviour.h"

namespace devicetest {
namespace {

using platform::Json;
constexpr std::string_view kPackId = "Pk7GardnFl";
constexpr std::string_view kOpened = R"({"packId":"Pk7GardnFl"})";

class MenuRoutes : public engine::Component, public IKTPushMenuRoutes {
  public:
    std::vector<std::string> calls;
    bool profileUp = false;

    bool IsProfilePanelUp() const override { return profileUp; }
    void CloseProfilePanel() override { calls.push_back("CloseProfilePanel"); }
    void CloseAllPopups() override { calls.push_back("CloseAllPopups"); }
    void ShowPackFromHomeScreen(const KTDataModel::KTSubCategoryModel& pack) override {
        calls.push_back("ShowPackFromHomeScreen(" + pack.SubCatName() + ")");
    }
    void ChangePackOnPackPage() override { calls.push_back("ChangePackOnPackPage"); }
    void CloseZoomedPicture() override { calls.push_back("CloseZoomedPicture"); }
    void LeaveCollectionScreen() override { calls.push_back("LeaveCollectionScreen"); }
    void ShowPackPage(const KTDataModel::KTSubCategoryModel& pack) override {
        calls.push_back("ShowPackPage(" + pack.SubCatName() + ")");
    }
};

class GameRoutes : public engine::Component, public IKTPushGameRoutes {
  public:
    std::vector<std::string> calls;
    void CloseGameMenu() override { calls.push_back("CloseGameMenu"); }
    void HidePreview() override { calls.push_back("HidePreview"); }
    void ShowNewPackDialog() override { calls.push_back("ShowNewPackDialog"); }
};

// Makes the objects of a path from a scene root, so the screen probe finds it shown.
void Show(engine::Scene& scene, std::string_view path) {
    engine::Object* at = nullptr;
    std::string_view rest = path.substr(1);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        engine::Object* next = at ? at->find(name) : nullptr;
        if (!next && !at) {
            for (engine::Object& root : scene.roots())
                if (root.name() == name) next = &root;
        }
        if (!next) next = at ? &at->createChild(name) : &scene.createObject(name);
        at = next;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
}

// A run with the push client and the hub's PushBehaviour, and a catalogue of one pack.
class PushRun {
  public:
    PushRun() : run_(platform::desktop::NativePlugins{nullptr, nullptr, nullptr, nullptr, &client_}) {
        push_ = &run_.hub().add<PushBehaviour>(&client_);
        Json document = {{"Categories",
                          {{{"objectId", "c1"},
                            {"name", "Nature"},
                            {"subcategories",
                             {{{"objectId", std::string(kPackId)}, {"subCatname", "Garden Flowers"}}}}}}}};
        run_.director->MetaDataModel = std::make_shared<KTDataModel::KTMetaDataModel>(document, false);
        run_.game.Step();  // the push client is set up on the first frame
    }

    engine::Scene& Scene() { return *run_.world().activeScene(); }
    void MenuCameUp() { NavigationHelper::Instance(run_.world())->HomeShowed = true; }
    void Open(std::string_view data) {
        client_.Open(data);
        run_.game.Step();
    }
    std::size_t Selected() const { return run_.Events("Push Notification Pack Selected").size(); }

    platform::desktop::PushClient client_;
    DeviceRun run_;
    PushBehaviour* push_ = nullptr;
};

class PushBehaviourTest : public ::testing::Test, public PushRun {};

TEST_F(PushBehaviourTest, BeforeTheMenuCameUpThePackWaitsInTheHubForTheHomeScreen) {
    EXPECT_TRUE(client_.IsInitialised());
    Open(kOpened);
    EXPECT_EQ(push_->packId, kPackId);
    EXPECT_TRUE(run_.director->cameFromNotification);
    EXPECT_EQ(run_.director->subcategoryIdFromPush, kPackId);
}

TEST_F(PushBehaviourTest, DataWithoutAUsablePackIdChangesNothing) {
    MenuCameUp();
    auto& menu = Scene().createObject("Menu").add<MenuRoutes>();
    Show(Scene(), NavigationHelper::kHomeScreenPath);
    for (const char* data : {"{}", R"({"packId":""})", R"({"packId":7})", R"({"pack":"Pk7GardnFl"})",
                             R"(["Pk7GardnFl"])", "not json", R"({"packId":"Pk7GardnFl")"}) {
        SCOPED_TRACE(data);
        Open(data);
        EXPECT_TRUE(push_->packId.empty());
        EXPECT_TRUE(run_.director->subcategoryIdFromPush.empty());
        EXPECT_FALSE(run_.director->cameFromNotification);
    }
    EXPECT_TRUE(menu.calls.empty());
}

TEST_F(PushBehaviourTest, APackTheCatalogueDoesNotHoldChangesNoScreen) {
    MenuCameUp();
    auto& menu = Scene().createObject("Menu").add<MenuRoutes>();
    Show(Scene(), NavigationHelper::kHomeScreenPath);
    Open(R"({"packId":"NoSuchPack"})");
    EXPECT_EQ(run_.director->subcategoryIdFromPush, "NoSuchPack");
    EXPECT_TRUE(menu.calls.empty());
    EXPECT_EQ(Selected(), 0u);
}

TEST(PushRoutes, ThePackOpensByTheRouteOfTheScreenThatShows) {
    struct Case {
        std::string_view screen;
        bool profileUp;
        std::vector<std::string> calls;
        bool selected;  // the analytics event
    } cases[] = {
        {NavigationHelper::kHomeScreenPath, false, {"ShowPackFromHomeScreen(Garden Flowers)"}, true},
        // The pack page changes its pack and says nothing: it is no new opening.
        {NavigationHelper::kPackPagePath, false, {"CloseAllPopups", "ChangePackOnPackPage"}, false},
        {NavigationHelper::kCollectionPath,
         false,
         {"CloseAllPopups", "CloseZoomedPicture", "LeaveCollectionScreen", "ShowPackPage(Garden Flowers)"},
         true},
        {NavigationHelper::kMainShopPath,
         true,
         {"CloseProfilePanel", "CloseAllPopups", "ShowPackPage(Garden Flowers)"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        PushRun f;
        f.MenuCameUp();
        auto& menu = f.Scene().createObject("Menu").add<MenuRoutes>();
        menu.profileUp = c.profileUp;
        Show(f.Scene(), c.screen);
        f.run_.director->cameFromNotification = true;
        f.run_.director->IsCameFromStore = true;
        f.run_.director->IsFacebookConnect = true;
        f.Open(kOpened);
        EXPECT_EQ(menu.calls, c.calls);
        EXPECT_EQ(f.Selected(), c.selected ? 1u : 0u);
        if (c.selected) {
            EXPECT_EQ(f.run_.Events("Push Notification Pack Selected")[0]["Package Name"], "Garden Flowers");
            EXPECT_FALSE(f.run_.director->cameFromNotification);
            EXPECT_FALSE(f.run_.director->IsCameFromStore);
        }
        EXPECT_EQ(f.run_.director->IsFacebookConnect, !c.profileUp)
            << "a closed profile panel ends its log-in";
        EXPECT_FALSE(f.push_->WasPushOnGamePlay);
    }
}

TEST_F(PushBehaviourTest, DuringAPuzzleThePlayerIsAskedFirstAndThePackOpensBackOnTheCollectionScreen) {
    MenuCameUp();
    // A puzzle runs: the transit scene stays the active one.
    engine::Scene& puzzle = run_.world().createScene(std::string(KTConstants::EMPTY_SCENE));
    run_.world().setActiveScene(puzzle);
    auto& game = puzzle.createObject("Game").add<GameRoutes>();
    // No menu button where the probe looks: the puzzle's part is asked to close its pause menu
    // all the same, as it alone knows whether that is open.
    Open(kOpened);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"CloseGameMenu", "HidePreview", "ShowNewPackDialog"}));
    EXPECT_TRUE(push_->WasPushOnGamePlay);

    // Yes: the menu loads again; first without the collection screen up, then with it.
    MenuRoutes* menu = nullptr;
    bool collection = false;
    run_.world().registerScene(std::string(KTConstants::MENU_SCENE), [&](engine::Scene& scene) {
        menu = &scene.createObject("Menu").add<MenuRoutes>();
        if (collection) Show(scene, NavigationHelper::kCollectionPath);
    });
    run_.world().loadScene(KTConstants::MENU_SCENE);
    run_.game.Seconds(1);
    EXPECT_TRUE(menu->calls.empty());
    EXPECT_TRUE(push_->WasPushOnGamePlay) << "the pack waits for a menu with the collection screen";

    // The menu's screens choose what shows in their first frame: the test follows it.
    collection = true;
    run_.world().loadScene(KTConstants::MENU_SCENE);
    run_.game.Step();
    run_.game.Step();
    EXPECT_FALSE(push_->WasPushOnGamePlay);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"CloseAllPopups"});
    run_.game.Seconds(PushBehaviour::kCloseDelaySeconds + 0.1);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"CloseAllPopups", "LeaveCollectionScreen",
                                                     "ShowPackPage(Garden Flowers)"}));
    EXPECT_EQ(Selected(), 1u);
}

}  // namespace
}  // namespace devicetest
