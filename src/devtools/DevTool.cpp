/*
 * Keeps one DevTool per run and flips its tray shuffle switch. Ensure creates an object in the
 * persistent scene only when Instance finds nothing, neither in the registry nor by searching the
 * world.
 */
#include "devtools/DevTool.h"

#include "core/KTRegistry.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"

DevTool* DevTool::Instance(engine::World& world) {
    // One made while a scene is being built is not registered until the build is done.
    if (KTRegistry* registry = KTRegistry::Find(world))
        if (auto* registered = dynamic_cast<DevTool*>(registry->Registered(typeid(DevTool))))
            return registered;
    return world.findObjectOfType<DevTool>();
}

DevTool& DevTool::Ensure(engine::World& world) {
    if (DevTool* existing = Instance(world)) return *existing;
    return world.persistentScene().createObject(kObjectName).add<DevTool>();
}

void DevTool::awake() {
    KTClaimOnlyInstance(*this);
}

std::string DevTool::ShuffleSwitchOnOff() {
    shuffle = !shuffle;
    const std::string label = ShuffleLabel();
    // The text is optional: without one the flag still flips, and the first flip from true returns
    // "on/off puzzles shuffle(current=False)".
    if (engine::Text* text = shuffleButtonText.get()) text->setText(label);
    return label;
}

std::string DevTool::ShuffleLabel() const {
    return std::string("on/off puzzles shuffle(current=") + (shuffle ? "True" : "False") + ")";
}
