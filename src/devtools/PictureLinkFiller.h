#pragma once
// What the two pack picture link fillers share: every row of "Images" and every pack link read
// whole, the test that tells a premium picture (one whose pack has a pack link with "isPremium"
// true) from an ordinary one, and the end of the walk. A picture that gets no link (its save
// failed, or a premium picture's source row is missing) does not stop the walk, but the run then
// ends stopped, naming how many pictures went without a link.
#include <set>
#include <string>
#include <vector>

#include "devtools/DevToolJob.h"

namespace devtools {

class PictureLinkFiller : public DevToolJob {
  protected:
    // One "Images" row with the two columns every link needs.
    struct Picture {
        platform::backend::ParseObject row;
        platform::backend::ParseObject pack;  // its "SubCategory" pointer
        int imageId = 0;
    };

    // Fills pictures_ and premiumPacks_; stops on a failed read or a picture without "imageId" or
    // "SubCategory".
    engine::Routine ReadPicturesAndPackLinks();
    bool IsPremium(const Picture& picture) const { return premiumPacks_.count(picture.pack.ObjectId()) > 0; }
    // Counts a picture that got no link.
    void Missed(const Picture& picture, std::string_view why);
    void Progress(std::size_t done, std::size_t total) const;
    // Logs "Done", then finishes, or stops when a picture went without a link.
    void EndWalk(std::size_t linked);

    std::vector<Picture> pictures_;
    std::set<std::string> premiumPacks_;

  private:
    std::size_t missed_ = 0;
};

}  // namespace devtools
