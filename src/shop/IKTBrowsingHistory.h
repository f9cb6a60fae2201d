#pragma once
// What the pack page hands the recommendations: how long the player looked at a pack. Found on the
// hub's object; without one the time is dropped.
#include <string_view>

class IKTBrowsingHistory {
  public:
    virtual ~IKTBrowsingHistory() = default;
    virtual void SetBrowsingHistory(std::string_view packId, double seconds) = 0;
};
