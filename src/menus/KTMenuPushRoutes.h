#pragma once
// KTMenuPushRoutes: the menu scene's side of an opened notification that names a pack. The
// notification handling chooses the route; this carries out its screen steps on the popup host,
// the profile, the home and collection screens and the shop's pack page.
#include "engine/core/Component.h"
#include "services/device/IKTPushRoutes.h"

class KTMenuPushRoutes : public engine::Component, public IKTPushMenuRoutes {
  public:
    bool IsProfilePanelUp() const override;
    void CloseProfilePanel() override;
    void CloseAllPopups() override;
    void ShowPackFromHomeScreen(const KTDataModel::KTSubCategoryModel& pack) override;
    void ChangePackOnPackPage() override;
    void CloseZoomedPicture() override;
    void LeaveCollectionScreen() override;
    void ShowPackPage(const KTDataModel::KTSubCategoryModel& pack) override;
};
