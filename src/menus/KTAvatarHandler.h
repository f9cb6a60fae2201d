#pragma once
// KTAvatarHandler: one picture of the player's social profile photo, in the profile panel or in
// the header. The photo is fetched once and kept as "FB.png" in the app data folder; while that
// file exists it is what shows, whatever address the player has since. A player without a photo,
// or whose photo cannot be fetched, shows the neutral icon beneath the picture.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace engine {
class Object;
class RawImage;
}  // namespace engine

class KTAvatarHandler : public engine::Component {
  public:
    static constexpr const char* kPhotoFile = "FB.png";

    engine::Handle<engine::RawImage> _image;
    engine::Handle<engine::Object> _indicator;

    void UpdateAvatar();
    void SetFBImage(std::string imageName, std::string url);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    // A fetch asked for while the picture is hidden (the header's, on the home screen), or cut
    // off by a hide, since routines end with their object: it is asked for again when the picture
    // shows, and no busy mark is left turning meanwhile.
    bool pending_ = false;
    std::string pendingName_;
    std::string pendingUrl_;

    engine::Routine SaveFacebookImageToDirectory(std::string imageName, std::string url);
    void ShowPhoto(const engine::TexturePtr& photo);
};
