#pragma once
// The category link filler: creates one category link (an "Application_Category" row) for every
// category, for the first application in the "Application" table, each with the category's own
// order. It never looks at the links that exist already, so a second run adds a second full set.
// A category without "sortOrder" stops the run at that category; links saved before stay.
#include "devtools/DevToolJob.h"

namespace devtools {

class KTAppCatDumpScript : public DevToolJob {
  protected:
    engine::Routine Run() override;

  private:
    engine::Routine AppCatDump();
};

}  // namespace devtools
