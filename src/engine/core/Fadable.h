#pragma once
// The two small interfaces that tweens and animations fade through. A component implements one to
// be fadable: UI images, canvas groups and texts implement Fadable, audio sources VolumeControl.
// The implementing class must also be a Component, so that a fade ends when it goes.

namespace engine {

class Fadable {
  public:
    virtual ~Fadable() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;  // 0 transparent to 1 opaque
};

class VolumeControl {
  public:
    virtual ~VolumeControl() = default;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;  // 0 silent to 1 full
};

}  // namespace engine
