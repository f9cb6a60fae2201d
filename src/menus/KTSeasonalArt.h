#pragma once
// The seasonal decorations of the menu and its templates, switched on by the remote
// configuration: a snow cap that shows one of its variants each time it appears, a set of four
// hearts of which one shows (the fourth a rare one), and a picker that shows the hearts-theme
// picture in place of the plain one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Object;
class Random;
}  // namespace engine

// The heart to show after `last` (-1: none shown yet in this run). Never the same twice running;
// the rare heart 3 never first and never twice running, and one time in ten after another heart.
int PickHeart(int last, engine::Random& random);

class KTVariateSnowImages : public engine::Component {
  public:
    std::vector<engine::TexturePtr> snowTopSpritesList;
    engine::Handle<engine::Image> snowTopImage;

  protected:
    void onEnable() override;
};

class KTVariateValentineImages : public engine::Component {
  public:
    static constexpr int kHeartCount = 4;
    static constexpr int kRareHeart = 3;
    // Each showing raises the heart by up to this much more.
    static constexpr int kMaxRise = 20;

    std::vector<engine::Handle<engine::Object>> heartsSpriteList;

    int GetNumber();

  protected:
    void onEnable() override;
};

class KTLoadFreeImage : public engine::Component {
  public:
    engine::Handle<engine::Object> image1;  // the plain picture
    engine::Handle<engine::Object> image2;  // the hearts theme's

  protected:
    void start() override;
};
