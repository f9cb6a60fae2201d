/*
 * Chooses and shows the menu's seasonal pictures when their components are enabled or started.
 * PickHeart holds the drawing rules by itself, while GetNumber feeds it the last heart from the
 * hub and writes the new one back, so separate heart components share one sequence. Without a hub
 * nothing is remembered and every pick counts as the first.
 */
#include "menus/KTSeasonalArt.h"

#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"

namespace {
// Heart 3 comes when a (0 to 99) falls in [b, b + 9] for b from 0 to 89: ten chances in a hundred.
constexpr int kRareWindow = 9;
constexpr int kCommonHearts = 3;
}  // namespace

int PickHeart(int last, engine::Random& random) {
    if (last == -1) return random.range(0, kCommonHearts);
    const int a = random.range(0, 100);
    // b stops at 89 so that the whole window fits inside a's range and the odds are the same for
    // every b: b = 40 takes a from 40 to 49.
    const int b = random.range(0, 90);
    if (last != KTVariateValentineImages::kRareHeart && b <= a && a <= b + kRareWindow)
        return KTVariateValentineImages::kRareHeart;
    int n = random.range(0, kCommonHearts);
    // A repeat moves on to the next common heart, wrapping round: last 2 and n 2 give 0.
    if (n == last) n = (n + 1) % kCommonHearts;
    return n;
}

void KTVariateSnowImages::onEnable() {
    engine::Image* image = snowTopImage.get();
    if (!image || snowTopSpritesList.empty()) return;
    const int r = world().random().range(0, static_cast<int>(snowTopSpritesList.size()));
    image->setTexture(snowTopSpritesList[static_cast<std::size_t>(r)]);
}

int KTVariateValentineImages::GetNumber() {
    GameDirector* hub = GameDirector::Instance(world());
    const int last = hub ? hub->LastRandomNumber : -1;
    const int n = PickHeart(last, world().random());
    if (hub) hub->LastRandomNumber = n;
    return n;
}

void KTVariateValentineImages::onEnable() {
    for (auto& heart : heartsSpriteList)
        if (engine::Object* o = heart.get()) o->setActive(false);
    const std::size_t n = static_cast<std::size_t>(GetNumber());
    if (n >= heartsSpriteList.size()) return;
    engine::Object* heart = heartsSpriteList[n].get();
    if (!heart) return;
    heart->setActive(true);
    glm::vec3 at = heart->transform().localPosition();
    // The upper bound of range is exclusive, so the + 1 lets the full rise of 20 occur.
    at.y += static_cast<float>(world().random().range(0, kMaxRise + 1));
    heart->transform().setLocalPosition(at);
}

void KTLoadFreeImage::start() {
    GameDirector* hub = GameDirector::Instance(world());
    const bool hearts = hub && hub->Configuration().showHeartsInGame;
    if (engine::Object* o = (hearts ? image2 : image1).get()) o->setActive(true);
}
