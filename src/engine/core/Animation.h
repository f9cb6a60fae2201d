#pragma once
// Animation: short named clips played on the object it stands on, one at a time, with a queue.
//
// A clip is keyframe tracks made in code: local position, local scale, turn about z (degrees)
// and alpha (of the object's first Fadable). Values between keys are linear; before the first key
// a track holds its first value and after the last its last. A clip that is not looping ends at
// its last key and holds there; the next queued clip then starts, carrying over the time left in
// the frame. Time is game time, advanced in this component's update.
#include <deque>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <class V>
struct Keyframe {
    float time;
    V value;
};

struct AnimationClip {
    std::string name;
    std::vector<Keyframe<glm::vec3>> position;
    std::vector<Keyframe<glm::vec3>> scale;
    std::vector<Keyframe<float>> rotationZ;
    std::vector<Keyframe<float>> alpha;
    bool loop = false;

    // The time of the last key of any track.
    float length() const;
};

class Animation : public Component {
  public:
    // A clip of the same name is replaced. Keys must be in time order within each track.
    void addClip(AnimationClip clip);
    bool hasClip(std::string_view name) const;

    // From its start at once, dropping anything queued. Unknown names are logged and refused.
    bool play(std::string_view name);
    // After the running clip and whatever is queued before it; at once when nothing runs.
    bool playQueued(std::string_view name);
    bool isPlaying() const { return current_ >= 0; }
    bool isPlaying(std::string_view name) const;
    // Stops where it is and drops the queue.
    void stop();

  protected:
    void update() override;

  private:
    int find(std::string_view name) const;
    void begin(int clip, float at);
    void sample(const AnimationClip& clip, float t);

    std::vector<AnimationClip> clips_;
    int current_ = -1;
    float time_ = 0;
    std::deque<int> queue_;
};

}  // namespace engine
