#pragma once
// ImageDownloadScript: fills a picture button from an address. Download fetches the picture; when
// it arrives and decodes, the child "ActivityIndictor" hides, the button's image shows the whole
// picture and the button takes taps. A failed fetch, or an answer that is no picture, changes
// nothing: the indicator stays.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class ImageDownloadScript : public engine::Component {
  public:
    static constexpr std::string_view kActivityIndicator = "ActivityIndictor";

    std::string imageURL;
    void Download();

  private:
    engine::Routine DownloadRoutine(std::string url);
};
