#pragma once
// AmplitudeNS::KTAmplitude: the native bridge's diagnostics. Its own sender of the download
// diagnostics event, and the two readers of the system's state whose texts go into those events:
// the free space of the data directory and the external storage's state. The readers never
// fail: what cannot be read comes back as a text that says so.
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace AmplitudeNS {

class KTAmplitude {
  public:
    static constexpr std::string_view kFreeSpaceError = "-2";
    static constexpr std::string_view kStorageStateError = "GetExternalStorageState error";

    // Free bytes in decimal, or "-2".
    static std::string GetFreeSpaceAndroid(engine::World& world);
    // The system's word for the external storage, or "GetExternalStorageState error".
    static std::string GetExternalStorageState(engine::World& world);
    // "[AmazonIssue]Downloading", to the product-analytics service only.
    static void KTIOSWrapperTestEvent(engine::World& world, std::string_view eventType,
                                      std::string_view source, std::string_view destination,
                                      std::string_view platform, std::string_view additionalInformation);
};

}  // namespace AmplitudeNS
