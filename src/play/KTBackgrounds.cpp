/*
 * Turns a background's name into picture paths, fills the chooser strip with a cell for each name,
 * and puts the chosen pictures on the scene's images. The name carries the choice through the
 * code: InitializeListView writes it into the cell's object name, and the cell reads it back to
 * load its thumbnail and, on a tap, to build both picture paths and store the preference. The two
 * setters read that preference again in awake, so a later scene shows what was last tapped.
 * Without a hub there is no data folder, and the images stay as they are.
 */
#include "play/KTBackgrounds.h"

#include <fmt/format.h>

#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace backgrounds {

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < KTConstants::BACKGROUNDS_COUNT; ++i) names.push_back(std::to_string(i));
    names.emplace_back(kDefaultName);
    return names;
}

std::string Chosen(const platform::PrefStore& prefs) {
    // An empty stored string counts as no choice, so it can't lead to a path without a name such
    // as "Backgrounds/.jpg".
    std::string name = prefs.GetString(kPreference);
    return name.empty() ? std::string(kDefaultName) : name;
}

std::string BoardPicture(std::string_view name) {
    return fmt::format("Backgrounds/{}.jpg", name);
}

std::string SidePanelPicture(std::string_view name) {
    return fmt::format("otherAssets/Borders/{}.jpg", name);
}

std::string Thumbnail(std::string_view name) {
    return fmt::format("otherAssets/Background_thumbs/{}.png", name);
}

}  // namespace backgrounds

namespace {

// Null without a hub or when the run context holds no folder; Show then leaves the image alone.
const platform::DataDir* Folder(engine::World& world) {
    GameDirector* hub = GameDirector::Instance(world);
    return hub ? hub->Context().dataDir : nullptr;
}

void Show(engine::Image* image, engine::World& world, const std::string& picture) {
    const platform::DataDir* folder = Folder(world);
    if (!image || !folder) return;
    image->setTexture(Utility::RetriveImageTexture(*folder, picture));
}

// The image of the object with that tag (on it, or the first below it).
engine::Image* TaggedImage(engine::World& world, const char* tag) {
    engine::Object* object = world.findWithTag(tag);
    return object ? object->getInChildren<engine::Image>() : nullptr;
}

std::string StoredChoice(engine::World& world) {
    GameDirector* hub = GameDirector::Instance(world);
    return hub ? backgrounds::Chosen(hub->Preferences()) : std::string(backgrounds::kDefaultName);
}

}  // namespace

void KTBackgroundScrollViewController::InitializeListView() {
    // The filled array doubles as the mark that the strip is built. The error exit below leaves it
    // empty, so a later call tries again.
    if (!_array.empty()) return;
    engine::Object* content = panel.get();
    if (!content) {
        spdlog::error("backgrounds: the chooser has no strip to fill");
        return;
    }
    for (const std::string& name : backgrounds::Names()) {
        engine::Object* cell = world().instantiate(_cellTemplate, content);
        if (!cell) return;
        cell->transform().setLocalRotation({1, 0, 0, 0});
        cell->transform().setLocalScale({1, 1, 1});
        // The name has to be set before the cell is populated, because PopulateCell builds the
        // thumbnail's path from it.
        cell->setName(name);
        // The strip may be built while its panel is hidden, before the cell could hear a message.
        if (auto* script = cell->get<KTBackgroundCellScript>())
            script->PopulateCell();
        else
            cell->sendMessage("PopulateCell");
        _array.emplace_back(cell);
    }
    // With the default spacing and thirteen cells the content is 50 + 200 * 13 = 2650 wide; cell 0
    // lies at x = -1200 and cell 12 at 12 * 200 - 1200 = 1200.
    const float width = initialOffset + horrizontalSpacing * static_cast<float>(_array.size());
    content->transform().setSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
    for (std::size_t i = 0; i < _array.size(); ++i)
        _array[i]->transform().setAnchoredPosition(
            {static_cast<float>(i) * horrizontalSpacing - startPosition, 0});
}

void KTBackgroundCellScript::awake() {
    handleMessage("PopulateCell", &KTBackgroundCellScript::PopulateCell);
}

void KTBackgroundCellScript::PopulateCell() {
    Show(_image.get(), world(), backgrounds::Thumbnail(object().name()));
}

void KTBackgroundCellScript::Click() {
    const std::string& name = object().name();
    // A scene without the tagged object gives a null image, which Show skips; the choice is still
    // stored below.
    Show(TaggedImage(world(), backgrounds::kBackgroundTag), world(), backgrounds::BoardPicture(name));
    Show(TaggedImage(world(), backgrounds::kSidePanelTag), world(), backgrounds::SidePanelPicture(name));
    if (GameDirector* hub = GameDirector::Instance(world()))
        hub->Preferences().SetString(backgrounds::kPreference, name);
}

void KTSetGameBackground::awake() {
    // With nothing stored this shows the default, "Backgrounds/d.jpg".
    Show(texture.get(), world(), backgrounds::BoardPicture(StoredChoice(world())));
}

void KTSetSidePanel::awake() {
    Show(texture.get(), world(), backgrounds::SidePanelPicture(StoredChoice(world())));
}
