#pragma once
// The signed-in player kept between runs: one owner-only file under the app data folder with the
// player's row and session. It is responsible for never keeping a password, and for a damaged
// file costing nothing but the remembered player: it is set aside under a new name, logged, and
// the game starts as if nobody had signed in.
#include <string>

#include "platform/DataDir.h"
#include "platform/Result.h"
#include "platform/backend/ParseObject.h"

namespace platform::backend {

class RememberedUser {
  public:
    // folder may be null: nothing is remembered then. It must outlive this object.
    RememberedUser(const DataDir* folder, std::string fileName);

    // The remembered player, or an empty handle.
    ParseUser Load() const;
    Status Save(const ParseUser& user) const;
    Status Forget() const;

  private:
    const DataDir* folder_;
    std::string fileName_;
};

}  // namespace platform::backend
