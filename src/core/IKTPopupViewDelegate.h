#pragma once
// The receiver of a popup's answer. Every implementer plays the click sound, calls
// KTPopupController::PopupComplete, then acts on the answer; a screen that shows several kinds
// of popups keeps a flag of its own saying which one is open.
namespace KTNetworkPlugin {

class IKTPopupViewDelegate {
  public:
    virtual ~IKTPopupViewDelegate() = default;
    virtual void OKButtonPressed() = 0;
    virtual void CloseButtonPressed() = 0;
    virtual void CancelButtonPressed() = 0;
};

}  // namespace KTNetworkPlugin
