/*
 * Looks up what the driven game shows by the tail of its path and turns the result into gtest
 * checks. The lookups scan the game's screen list afresh on each call, and the placement checks
 * build on them. Sizes in canvas units become device pixels through the screen's height, while
 * text is compared in canvas units directly. Failures are recorded without stopping the test, so
 * callers carry on with a fallback such as the origin or a null picture.
 */
#include "support/ScreenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "support/BuildPaths.h"

namespace testing_support {

namespace {

// A rounding pixel either way, for edges that land between pixels.
constexpr float kSlack = 1;

// The slash makes the match cover a whole last part: "Done" fits "Menu/Done" but neither
// "Menu/NotDone" nor a bare "Done".
bool EndsIn(const driver::ScreenObject& shown, const std::string& name) {
    return shown.path.ends_with("/" + name);
}

}  // namespace

// A screen twice the reference height gives 2, so a 110-unit control is 220 pixels there; width
// plays no part.
float UnitOf(const engine::ScreenInfo& screen) {
    return static_cast<float>(screen.height) / engine::Canvas::kReferenceHeight;
}

std::optional<engine::ScreenRect> BoxOf(driver::Driver& game, const std::string& name) {
    for (const driver::ScreenObject& o : game.screen())
        if (EndsIn(o, name)) return o.rect;
    return std::nullopt;
}

glm::vec2 CentreOf(driver::Driver& game, const std::string& name) {
    const auto box = BoxOf(game, name);
    if (!box) {
        ADD_FAILURE() << name << " is not on screen";
        // The failure above does not throw or return, so the caller still gets a point, the top
        // left corner.
        return {0, 0};
    }
    return {box->x + box->w / 2, box->y + box->h / 2};
}

bool ShowsNamed(driver::Driver& game, const std::string& name) {
    for (const driver::ScreenObject& o : game.screen())
        if (EndsIn(o, name) || (o.text && *o.text == name)) return true;
    return false;
}

bool ShowsWithin(driver::Driver& game, const std::string& name) {
    for (const driver::ScreenObject& o : game.screen()) {
        // Slashes on both sides find the name as a whole folder of the path: "Panel" matches
        // "Menu/Panel/Icon", not "Menu/Panel2/Icon".
        if (EndsIn(o, name) || o.path.find("/" + name + "/") != std::string::npos) return true;
        if (o.text && *o.text == name) return true;
    }
    return false;
}

std::filesystem::path LookShot(driver::Driver& game, const std::string& stem) {
    const std::filesystem::path dir = BinaryDir() / "look";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (stem + ".png");
    const driver::Outcome shot = game.shot(file);
    EXPECT_TRUE(shot.ok()) << file << ": " << shot.error;
    return file;
}

engine::TexturePtr LookPicture(driver::Driver& game, const std::string& stem) {
    const std::filesystem::path file = LookShot(game, stem);
    auto picture = engine::Texture::Load(file.string());
    EXPECT_TRUE(picture) << picture.message();
    return picture.valueOr(nullptr);
}

// A name that is not shown fails but is skipped, so the rest are still checked.
void ExpectClear(driver::Driver& game, const std::vector<std::string>& names, bool touchSized) {
    const engine::ScreenInfo& screen = game.world().screen();
    std::vector<std::pair<std::string, engine::ScreenRect>> boxes;
    for (const std::string& name : names) {
        const auto box = BoxOf(game, name);
        if (!box) {
            ADD_FAILURE() << name << " is not on screen";
            continue;
        }
        EXPECT_GE(box->x, 0) << name;
        EXPECT_GE(box->y, 0) << name;
        // Right and bottom edges get half a pixel of slack; left and top get none.
        EXPECT_LE(box->x + box->w, static_cast<float>(screen.width) + kSlack / 2) << name;
        EXPECT_LE(box->y + box->h, static_cast<float>(screen.height) + kSlack / 2) << name;
        if (touchSized) {
            EXPECT_GE(box->h, kMinTouchUnits * UnitOf(screen) - kSlack) << name << " is small";
        }
        for (const auto& [other, r] : boxes) {
            // One side clear is enough, and touching edges count as apart: boxes spanning 0 to 100
            // and 100 to 200 pass.
            const bool apart = box->x >= r.x + r.w || r.x >= box->x + box->w || box->y >= r.y + r.h ||
                               r.y >= box->y + box->h;
            EXPECT_TRUE(apart) << name << " lies over " << other;
        }
        // Added only after its own comparison, so a box never meets itself and each pair is
        // checked once.
        boxes.emplace_back(name, *box);
    }
}

void ExpectOnScreen(const engine::ScreenInfo& screen, const engine::ScreenRect& whole,
                    const std::string& path) {
    EXPECT_GE(whole.x, -kSlack) << path;
    EXPECT_GE(whole.y, -kSlack) << path;
    EXPECT_LE(whole.x + whole.w, static_cast<float>(screen.width) + kSlack) << path;
    EXPECT_LE(whole.y + whole.h, static_cast<float>(screen.height) + kSlack) << path;
}

void ExpectReadable(const driver::ScreenObject& shown) {
    const engine::Object* object = shown.object.get();
    // With no object behind the entry there is nothing to measure, and the check passes.
    if (!object) return;
    if (const auto* text = object->get<engine::Text>(); text && !text->text().empty()) {
        // The layout keeps the size in canvas units; a hundredth is float rounding.
        EXPECT_GE(text->layout().fontSize, kMinTextUnits - 0.01f) << shown.path << " " << text->text();
    }
}

void ExpectTouchSized(const engine::ScreenInfo& screen, const engine::ScreenRect& rect,
                      const std::string& path) {
    // The shorter side decides: at half a pixel to the unit, 110 units less the slack asks for 54
    // pixels.
    EXPECT_GE(std::min(rect.w, rect.h), kMinTouchUnits * UnitOf(screen) - kSlack) << path;
}

bool IsTouchTarget(const engine::Object& object) {
    const auto* button = object.get<engine::Button>();
    return button && button->look().transition != engine::SelectableLook::Transition::None;
}

}  // namespace testing_support
