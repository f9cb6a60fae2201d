#pragma once
// Opening a link outside the game: the store page, the feedback mail. The game is handed a
// LinkOpener, so the driver and the tests open nothing. The desktop one runs the desktop's
// handler with the link as one argument, never through a shell, and only for http, https and
// mailto links: a link from the configuration cannot start a program or open a local file.
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Hands the link over and returns at once; whether a program takes it is not known.
    virtual Status Open(std::string_view link) = 0;
};

class DesktopLinkOpener : public LinkOpener {
  public:
    explicit DesktopLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    Status Open(std::string_view link) override;

  private:
    std::string program_;
};

// http:// or https:// with a host, or mailto: (any letter case).
bool IsOpenableLink(std::string_view link);

}  // namespace platform
