#pragma once
// PushBehaviour: push notifications for the whole run. On its first frame it sets up the push
// client; from then on each opened notification is a pack deep link, its additional data naming
// a pack by object id under "packId", and the pack opens from whichever screen shows. Before the
// menu has come up the id waits in the hub for the home screen; during a puzzle the player is
// first asked whether to leave, and after leaving the pack opens once the menu is back with the
// collection screen up. A notification without a usable id, or naming a pack the catalogue does
// not hold, changes nothing on screen.
//
// The screen steps belong to the screens (IKTPushRoutes.h); the route, the hub's marks and the
// event "Push Notification Pack Selected" are decided here.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "platform/Json.h"

namespace engine {
class World;
}
namespace platform::desktop {
class PushClient;
}
namespace KTDataModel {
class KTSubCategoryModel;
}
class IKTPushMenuRoutes;

class PushBehaviour : public engine::Component {
  public:
    static constexpr std::string_view kPackIdKey = "packId";
    static constexpr std::string_view kTestPackId = "ODIFAIELgD";
    // After the menu scene has loaded for a pack opened during a puzzle.
    static constexpr float kCloseDelaySeconds = 0.3f;

    // client: none in a run without push notifications. It must outlive the component.
    explicit PushBehaviour(platform::desktop::PushClient* client) : client_(client) {}

    static PushBehaviour* Instance(engine::World& world);

    // The pack id of the last opened notification.
    std::string packId;
    // A notification was opened during a puzzle and the player has not yet answered or been taken
    // to the pack; cleared by the in-game dialog's No and close, and once the pack opens.
    bool WasPushOnGamePlay = false;
    // A build-time switch: the first frame opens the test pack.
    bool PushTesting = false;

    // An opened notification, with its additional data.
    void HandleNotificationOpened(const platform::Json& additionalData);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);
    // Opens the pack on the shop's pack page after a return from a puzzle.
    void Close();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

  private:
    engine::Routine AfterMenuStarted();
    void ClosePopups(IKTPushMenuRoutes& menu);
    void ShowPackPage(IKTPushMenuRoutes& menu, const KTDataModel::KTSubCategoryModel& pack);

    platform::desktop::PushClient* client_ = nullptr;
};
