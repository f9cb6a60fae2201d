/*
 * Plays keyframe clips by writing sampled values straight into the object's transform and its
 * Fadable. play() and playQueued() turn a name into an index into clips_, begin() shows the first
 * pose at once, and update() moves time_ on, samples, and passes to the queue when a clip ends.
 * current_ is -1 when nothing runs.
 */
#include "engine/core/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fadable.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace engine {

namespace {

template <class V>
float lastTime(const std::vector<Keyframe<V>>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

// The track must not be empty, as both ends are read first; sample() checks this before each call.
template <class V>
V sampleTrack(const std::vector<Keyframe<V>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above put t strictly between the ends, so
    // there is a key on either side. With keys of 0 at 0 s and 10 at 2 s, t = 0.5 gives f = 0.25
    // and the value 2.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Keyframe<V>& k) { return x < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (t - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
}

}  // namespace

float AnimationClip::length() const {
    return std::max({lastTime(position), lastTime(scale), lastTime(rotationZ), lastTime(alpha)});
}

void Animation::addClip(AnimationClip clip) {
    int at = find(clip.name);
    // Replacing in place keeps the indices held by current_ and queue_ valid; a clip that is
    // running goes on at the same time with its new tracks.
    if (at >= 0)
        clips_[at] = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

bool Animation::hasClip(std::string_view name) const {
    return find(name) >= 0;
}

int Animation::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animation::play(std::string_view name) {
    int clip = find(name);
    if (clip < 0) {
        spdlog::error("Animation on '{}': no clip '{}'", object().path(), name);
        return false;
    }
    queue_.clear();
    begin(clip, 0);
    return true;
}

bool Animation::playQueued(std::string_view name) {
    int clip = find(name);
    if (clip < 0) {
        spdlog::error("Animation on '{}': no clip '{}'", object().path(), name);
        return false;
    }
    if (current_ < 0)
        begin(clip, 0);
    else
        queue_.push_back(clip);
    return true;
}

bool Animation::isPlaying(std::string_view name) const {
    return current_ >= 0 && clips_[current_].name == name;
}

void Animation::stop() {
    current_ = -1;
    queue_.clear();
}

void Animation::begin(int clip, float at) {
    current_ = clip;
    time_ = at;
    sample(clips_[clip], std::min(at, clips_[clip].length()));
}

void Animation::update() {
    if (current_ < 0) return;
    time_ += world().time().deltaTime;
    const AnimationClip* clip = &clips_[current_];
    float length = clip->length();
    // time_ keeps growing and only the sampled time wraps. Clips queued behind a looping one wait
    // for as long as it loops. A looping clip of no length is treated below as one that ends.
    if (clip->loop && length > 0) {
        sample(*clip, std::fmod(time_, length));
        return;
    }
    // Ended clips hand the rest of the frame to the next queued one (several, if they are short).
    while (time_ >= length) {
        // Sets the exact last pose, which the frame's step has usually jumped over. If 1.3 s have
        // passed in a 1 s clip, the next starts at 0.3; if that one lasts 0.2 s, it ends in this
        // frame too and hands on 0.1.
        sample(*clip, length);
        if (queue_.empty()) {
            current_ = -1;
            return;
        }
        float left = time_ - length;
        current_ = queue_.front();
        queue_.pop_front();
        clip = &clips_[current_];
        length = clip->length();
        time_ = left;
        if (clip->loop && length > 0) break;
    }
    sample(*clip, clip->loop && length > 0 ? std::fmod(time_, length) : time_);
}

// A property whose track is empty is left as it was, so a clip changes only what it has keys for.
void Animation::sample(const AnimationClip& clip, float t) {
    Transform& tr = transform();
    if (!clip.position.empty()) tr.setLocalPosition(sampleTrack(clip.position, t));
    if (!clip.scale.empty()) tr.setLocalScale(sampleTrack(clip.scale, t));
    if (!clip.rotationZ.empty()) tr.setLocalRotationZ(sampleTrack(clip.rotationZ, t));
    if (!clip.alpha.empty())
        if (auto* f = object().get<Fadable>()) f->setAlpha(sampleTrack(clip.alpha, t));
}

}  // namespace engine
