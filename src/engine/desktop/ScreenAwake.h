#pragma once
// Keeping the display from blanking. The system's own timeout applies unless something asks to
// keep the screen awake; asking again, or letting go when nothing was asked, changes nothing.
// Before the video side has started there is no display to keep awake and the call is a no-op.
namespace engine {

void KeepScreenAwake(bool awake);

}  // namespace engine
