#pragma once
// KTLoadingSceneController: the component of the first scene that takes the game from launch to
// the menu. It runs four steps in a fixed order, each ending by asking for the next: (0) the
// remote configuration and the update offer, (1) the catalogue, (2) the player, (3) the built-in
// assets, after which the menu scene loads. Steps that wait for the backend go on from its
// callbacks; every step has a local fallback, so the game reaches the menu without a network.
// The steps never run twice in one start.
#include <memory>
#include <string>

#include "catalogue/IKTLoadingDataDelegate.h"
#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/backend/ParseObject.h"

namespace engine {
class Text;
}

class GameDirector;
class KTHashedTextCache;

// The loading tips the screen may show while the catalogue downloads.
class IKTLoadingTips {
  public:
    virtual ~IKTLoadingTips() = default;
    virtual void ShowTip() = 0;
};

class KTLoadingSceneController : public engine::Component,
                                 public KTNetworkPlugin::IKTLoadingDataDelegate,
                                 public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    static constexpr int kStepCount = 4;
    // Sign-up attempts of the player step before the start goes on without a player.
    static constexpr int kSignupAttempts = 4;
    static constexpr float kAssetDelaySeconds = 0.01f;
    static constexpr const char* kChangeUserKey = "ChangeUser";

    KTLoadingSceneController();
    ~KTLoadingSceneController() override;

    int _lodingStep = 0;  // the next step to run
    bool _isUpdatePopup = false;
    int _signupTries = 0;
    engine::Handle<engine::Text> buildVersion;
    std::string metaVersion = "0";
    IKTLoadingTips* tipsController = nullptr;

    void UpdateLoadingTask();
    void CheckLocalMetaData();
    void CheckForUpdate();
    void LoadUserState();
    void LoadAssets();

    // How far the start has come, 0 to 1, for the loading bar.
    float Progress() const;
    // The start waits for the player to answer the update offer.
    bool WaitingForUpdateAnswer() const { return _isUpdatePopup; }

    void GameConfigRequestFailure() override;
    void GameConfigRequestSuccess(const platform::backend::ParseObject& row) override;
    void MetaDataRequestFailure() override;
    void MetaDataRequestSuccess(const std::string& metaText) override;

    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

  protected:
    void start() override;

  private:
    void RunStep(int step);
    void LoadLocalConfiguration();
    void LoadLocalCatalogue();
    void LoadOfflinePlayer();
    void NextStep();
    bool AssetsNeedUnpacking() const;
    void UnpackAssets();
    engine::Routine CreateUser();
    engine::Routine AssetRoutine();
    KTHashedTextCache& ConfigurationCache();
    KTHashedTextCache& CatalogueCache();

    engine::Handle<GameDirector> director;
    std::unique_ptr<KTHashedTextCache> configurationCache_;
    std::unique_ptr<KTHashedTextCache> catalogueCache_;
    int stepsDone_ = 0;
};
