#pragma once
// The ordinary pack picture link filler: one pack picture link (a "PackItem" row) for every picture
// of a pack that is not premium, numbered by the picture's "imageId", pointing at the picture's own
// row and pack. It never reads "PackItem": a second run adds a second full set. A failed save is
// tried once more before the picture is counted as missed.
#include "devtools/PictureLinkFiller.h"

namespace devtools {

class KTPackItemDumpScript : public PictureLinkFiller {
  public:
    engine::Routine PackItemDump();

  protected:
    engine::Routine Run() override;
};

}  // namespace devtools
