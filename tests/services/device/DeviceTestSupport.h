#pragma once
// A run of the game for the device services' tests: the hub's object with the native plugin
// bridge on it, handed plugins that write down their calls, and the analytics events read back.
#include <fstream>
#include <string>
#include <vector>

#include "core/GameDirector.h"
#include "engine/core/Object.h"
#include "platform/Json.h"
#include "services/device/FakeNative.h"
#include "services/device/KTNativeBridge.h"
#include "support/GameFixture.h"

namespace devicetest {

// A scene object's component that writes down the named replies it receives.
class ReplyRecorder : public engine::Component {
  public:
    std::vector<std::string> received;

  protected:
    void awake() override {
        for (std::string_view method :
             {platform::desktop::kDownloadImagesComplete, platform::desktop::kDownloadThumbsComplete,
              platform::desktop::kUpdateImageProgress, platform::desktop::kUpdateThumbProgress,
              platform::desktop::kLogDownloadingError, platform::desktop::kHandleOnImageSave}) {
            names_.emplace_back(method);
        }
        handleMessage(names_[0], &ReplyRecorder::Got0);
        handleMessage(names_[1], &ReplyRecorder::Got1);
        handleMessage(names_[2], &ReplyRecorder::Got2);
        handleMessage(names_[3], &ReplyRecorder::Got3);
        handleMessage(names_[4], &ReplyRecorder::Got4);
        handleMessage(names_[5], &ReplyRecorder::Got5);
    }

  private:
    void Got(int i, const std::string& arg) { received.push_back(names_[i] + "(" + arg + ")"); }
    void Got0(const std::string& a) { Got(0, a); }
    void Got1(const std::string& a) { Got(1, a); }
    void Got2(const std::string& a) { Got(2, a); }
    void Got3(const std::string& a) { Got(3, a); }
    void Got4(const std::string& a) { Got(4, a); }
    void Got5(const std::string& a) { Got(5, a); }

    std::vector<std::string> names_;
};

class DeviceRun {
  public:
    explicit DeviceRun(bool builtInService = false) : game(builtInService) {}
    DeviceRun(platform::desktop::NativePlugins plugins) : game(false) { Install(plugins); }

    // The hub with the bridge, handed these plugins, and its first frame.
    void Install(platform::desktop::NativePlugins plugins) {
        game.context.native = plugins;
        director = &game.AddHub();
        director->object().add<KTNativeBridge>(game.context.native);
        game.Step();
    }

    engine::World& world() { return game.world(); }
    engine::Object& hub() { return director->object(); }

    // The properties of every analytics event of that name, in the order sent.
    std::vector<platform::Json> Events(std::string_view name) const {
        std::vector<platform::Json> found;
        std::ifstream in(game.dir().Root() / "analytics/product.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto parsed = platform::json::Parse(line);
            if (parsed && parsed->value("event", "") == name)
                found.push_back(parsed->value("properties", platform::Json::object()));
        }
        return found;
    }

    testing_support::GameFixture game;
    GameDirector* director = nullptr;
};

}  // namespace devicetest
