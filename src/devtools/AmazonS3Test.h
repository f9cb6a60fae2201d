#pragma once
// The storage check: one GET of an object of the pack archives' bucket, signed as the game signs
// its storage requests, written to "temp.zip" in the app data folder and unpacked there. The
// run is done only when the object came and unpacked.
#include <string>

#include "devtools/DevToolJob.h"
#include "platform/HttpClient.h"

namespace devtools {

class AmazonS3Test : public DevToolJob {
  public:
    static constexpr std::string_view kTempArchive = "temp.zip";

    // The key under the bucket.
    std::string itemName = "Nature/image.zip";

    engine::Routine SendAmasonS3Request(std::string item);

  protected:
    engine::Routine Run() override;

  private:
    engine::Routine WaitForRequest(const platform::HttpHandle* request, std::string url);
};

}  // namespace devtools
