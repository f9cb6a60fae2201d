#pragma once
// What a journey checks of the screen the driven game shows, written once so that every screen is
// held to the same rules: where a named object stands, that it lies whole on the screen, that
// controls stand clear of one another, that text and touch targets keep their least sizes, and
// the shots written into the build's look/ folder for a person to look at.
//
// Objects are named by the end of their path ("Button - Done"); sizes are device pixels, checked
// against canvas units through the screen's height. Placement allows a pixel of rounding.
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "engine/core/ScreenInfo.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace testing_support {

// The least sizes a player can read and touch, in canvas units.
inline constexpr float kMinTextUnits = 34;
inline constexpr float kMinTouchUnits = 110;

// Device pixels to one canvas unit on that screen.
float UnitOf(const engine::ScreenInfo& screen);

// The shown box of the first object whose path ends in the name, or none.
std::optional<engine::ScreenRect> BoxOf(driver::Driver& game, const std::string& name);
// The centre of that box; a failure of the test when nothing by that name shows.
glm::vec2 CentreOf(driver::Driver& game, const std::string& name);
// Something shows by that name: the end of its path, or its text.
bool ShowsNamed(driver::Driver& game, const std::string& name);
// The same, or a named object that draws nothing itself and shows through what it holds.
bool ShowsWithin(driver::Driver& game, const std::string& name);

// The shot as look/<stem>.png; a failure of the test when it cannot be written.
std::filesystem::path LookShot(driver::Driver& game, const std::string& stem);
// The same shot, read back for its pixels (empty when it could not be).
engine::TexturePtr LookPicture(driver::Driver& game, const std::string& stem);

// Every named control shows, lies whole on the screen and none lies over another; when asked,
// each is also of touch height.
void ExpectClear(driver::Driver& game, const std::vector<std::string>& names, bool touchSized = false);

// One object's whole rectangle (not cut to its masks) lies on the screen.
void ExpectOnScreen(const engine::ScreenInfo& screen, const engine::ScreenRect& whole,
                    const std::string& path);
// A shown text is set at the least readable size or more.
void ExpectReadable(const driver::ScreenObject& shown);
// A pressable control is touch-sized both ways.
void ExpectTouchSized(const engine::ScreenInfo& screen, const engine::ScreenRect& rect,
                      const std::string& path);
// The object is a control a player presses: a button with a pressed look. Backdrops and cards
// that only swallow taps have none.
bool IsTouchTarget(const engine::Object& object);

}  // namespace testing_support
