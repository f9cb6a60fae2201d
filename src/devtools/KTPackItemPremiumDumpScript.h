#pragma once
// The premium pack picture link filler: one pack picture link for every picture of a premium pack,
// pointing at the row of the source picture in another pack (the first "Images" row of the pack
// named by "premiumSubCatId" whose "imageId" is the picture's "originalImageId") and carrying the
// release date and the source's pack and number. A picture without a source row gets no link. It
// never reads "PackItem": a second run adds a second full set.
#include "devtools/PictureLinkFiller.h"

namespace devtools {

class KTPackItemPremiumDumpScript : public PictureLinkFiller {
  public:
    engine::Routine PackItemDump();

  protected:
    engine::Routine Run() override;
};

}  // namespace devtools
