#pragma once
// The pack link filler: creates one pack link (a "Subcategory_Application_Category" row) for every
// pack, copying the pack's orders, flags and publish status into the link, under the first
// category link, in the order the links were made, whose category is the pack's "CategoryType".
// The category links of every application are searched, so with several applications a pack goes
// under whichever application's link came first. It never looks at the pack links that exist
// already: a second run adds a second full set. The tile name ("thumbURL") is filled in by hand.
#include "devtools/DevToolJob.h"

namespace devtools {

class KTAppCatSubDumpScript : public DevToolJob {
  protected:
    engine::Routine Run() override;

  private:
    engine::Routine AppCatSubDump();
};

}  // namespace devtools
