/*
 * Answers which screen is up by looking at the scenes anew on each call, with nothing cached, so
 * an answer holds only for that moment. Most probes ask whether an object is found at a fixed
 * path; a running puzzle is told by the active scene's name, and the profile popup can name the
 * container that decides.
 */
#include "core/NavigationHelper.h"

#include "core/KTConstants.h"
#include "engine/core/Scene.h"

namespace {

// The engine's default words for a flag, which the log has always shown.
const char* Word(bool answer) {
    return answer ? "True" : "False";
}

}  // namespace

bool NavigationHelper::Shown(std::string_view path) const {
    return world().find(path) != nullptr;
}

bool NavigationHelper::IsHomeScreen() const {
    bool answer = Shown(kHomeScreenPath);
    spdlog::info("IsHomeScreen {}", Word(answer));
    return answer;
}

bool NavigationHelper::IsGamePlay() const {
    engine::Scene* active = world().activeScene();
    // No active scene reads as an empty name, so the comparison and the log line need no case of
    // their own.
    std::string name = active ? active->name() : std::string();
    // The whole name must match, so "Empty 1", the transit scene on the way back to the menu, does
    // not count as a running puzzle.
    bool answer = name == KTConstants::EMPTY_SCENE;
    spdlog::info("IsGamePlay {} Current scene {}", Word(answer), name);
    return answer;
}

bool NavigationHelper::IsCollection() const {
    bool answer = Shown(kPackPagePath);
    spdlog::info("IsCollection {}", Word(answer));
    return answer;
}

bool NavigationHelper::IsMyCollection() const {
    bool answer = Shown(kCollectionPath);
    spdlog::info("IsMyCollection {}", Word(answer));
    return answer;
}

bool NavigationHelper::IsMainShop() const {
    bool answer = Shown(kMainShopPath);
    spdlog::info("IsMainShop {}", Word(answer));
    return answer;
}

bool NavigationHelper::IsProfilePanel() const {
    engine::Object* panel = world().find(kProfilePath);
    if (!panel) return false;
    for (std::size_t i = 0; i < panel->componentCount(); ++i) {
        // The first component that offers IKTProfilePanel settles the answer. Finding the panel is
        // not enough then: its container must exist and be active along with its parents, and a
        // null container means not showing.
        if (auto* profile = dynamic_cast<IKTProfilePanel*>(&panel->component(i))) {
            engine::Object* container = profile->ProfileContainer();
            return container && container->activeInHierarchy();
        }
    }
    // The panel is the profile's container itself, its controller held beside it: it is up
    // exactly while it shows.
    return true;
}

bool NavigationHelper::IsGamePause() const {
    return Shown(kGameMenuPath);
}
