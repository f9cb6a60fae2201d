#pragma once
// FirebaseController: the second analytics service. It exists once for the run and sends one
// start-up test event ("Test IOS") once its client reports itself ready; nothing else is sent
// to it.
#include <memory>

#include "engine/core/Component.h"

namespace platform {
class Clock;
class DataDir;
}  // namespace platform

class KTAnalyticsClient;

class FirebaseController : public engine::Component {
  public:
    FirebaseController(const platform::DataDir& dir, const platform::Clock& clock);
    ~FirebaseController() override;

    KTAnalyticsClient& Client() { return *client_; }

  protected:
    void awake() override;
    void start() override;

  private:
    std::unique_ptr<KTAnalyticsClient> client_;
    bool isInstance_ = false;
};
