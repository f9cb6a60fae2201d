#pragma once
// The menu scene as the game builds it, in a run without the frame loop: the hub with the
// services the menus use, the small test catalogue, and the player when a test wants one. Its
// requests fail as no network would, unless the test hands in a transport of its own.
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTPremiumPackTimer.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuScreens.h"
#include "play/GameStateManager.h"
#include "scenes/GameScenes.h"
#include "support/GameFixture.h"

namespace menus_testing {

class MenuScene : public ::testing::Test {
  protected:
    explicit MenuScene(std::shared_ptr<platform::HttpTransport> transport = nullptr)
        : game{false, std::move(transport)} {
        hub = &game.AddHub();
        hub->object().add<KTPremiumPackTimer>();
        hub->object().add<GameStateManager>(game.dir());
        hub->MetaDataModel = Catalogue();
        scenes::RegisterGameScenes(game.world(), game.context);
    }
    void Open() {
        game.world().loadScene(KTConstants::MENU_SCENE);
        game.Step(2);
    }
    void AddPlayer(std::string name) {
        hub->UserModel = std::make_shared<KTDataModel::KTUserModel>();
        hub->UserModel->SetDisplayName(std::move(name));
    }
    KTMainMenuHudController& Host() { return *menus::PopupHost(game.world()); }
    KTMyCollectionMenu& Collection() { return *menus::Collection(game.world()); }

    testing_support::GameFixture game;
    GameDirector* hub = nullptr;
};

}  // namespace menus_testing
