#pragma once
// DevTool: the developer panel's object, present in every build and for the whole run. The first
// one made stays and survives scene loads; later copies go. It carries the tray shuffle switch,
// which the board reads once at the end of each cut: on, the tray comes out in random order. The
// switch starts on with every run and is never stored.
//
// It also runs the return step of the collect power-up: once the loose pieces are in the tray,
// every group of two or more that sticks out of the picture is dragged back inside as a player
// would drag it. The step holds the puzzle's power-ups by handle only, so it ends by itself when
// the puzzle scene goes, and the power-ups end it when they end a collect early.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class KTTileHandler;
class PowerUpManager;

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

    // Starts the return step for the running puzzle's power-ups; nothing when no puzzle runs.
    void TestReturnFeature();
    // Ends a return step under way: a group it holds is dropped where it is, into its cells.
    void StopReturn();
    // The end of each group's move in.
    void OnTileSnapAnimationCompleted();

  protected:
    void awake() override;

  private:
    engine::Routine Return(engine::Handle<PowerUpManager> powerUps);
    // The piece the return step holds between its lift and its drop.
    engine::Handle<KTTileHandler> returning_;
};
