#pragma once
// Loads the archive list from "archive.data" when the shop's scene starts, so the tabs are built
// from what the file holds at that moment.
#include "engine/core/Component.h"

class ArchiveManager : public engine::Component {
  protected:
    void start() override;
};
