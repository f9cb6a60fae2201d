#pragma once
// One recommended pack's record: whether it is still on the recommended list, whether the player
// has opened it since, where it came from, and for how many day changes it has been active. A
// retired record keeps its pack from being recommended again while it is among the last 20.
#include <cstdint>
#include <string>

struct RecommendedPacks {
    RecommendedPacks() = default;
    RecommendedPacks(std::string subcatId, bool isActive, bool isOpened, bool isFromBrowsingHistory,
                     std::int32_t activeDays)
        : _subcatId(std::move(subcatId)),
          _isActive(isActive),
          _isOpened(isOpened),
          _isFromBrowsingHistory(isFromBrowsingHistory),
          _activeDays(activeDays) {}

    std::string _subcatId;
    bool _isActive = false;
    bool _isOpened = false;
    bool _isFromBrowsingHistory = false;
    std::int32_t _activeDays = 0;

    bool operator==(const RecommendedPacks&) const = default;
};
