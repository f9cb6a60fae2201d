#pragma once
// DevTool: the developer panel's object, present in every build and for the whole run. The first
// one made stays and survives scene loads; later copies go. It carries the tray shuffle switch,
// which the board reads once at the end of each cut: on, the tray comes out in random order. The
// switch starts on with every run and is never stored.
#include <string>

#include "engine/core/Component.h"

class DevTool : public engine::Component {
  public:
    static constexpr const char* kObjectName = "DevTool";

    bool shuffle = true;

    // The run's one DevTool; none before any was made.
    static DevTool* Instance(engine::World& world);
    // Makes the run's DevTool on a root of its own when there is none yet.
    static DevTool& Ensure(engine::World& world);

    // The panel's shuffle switch: flips it and answers the label it shows.
    std::string ShuffleSwitchOnOff();
    std::string ShuffleLabel() const;

  protected:
    void awake() override;
};
