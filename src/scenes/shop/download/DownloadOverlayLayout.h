#pragma once
// The pack download overlay: a bar along the bottom of the screen over every menu, with the
// progress bar, the counter text and the Play, Retry and Cancel buttons, the blocking view shown
// while a pack is unpacked, and the input blocker. It is built once with the queue
// (KTStoreKitHandler) on an object that survives scene loads, and starts hidden.
namespace engine {
class Scene;
}
class KTStoreKitHandler;

namespace scenes {

// Makes the object "KTStoreKitHandler" with the queue and its overlay in the scene, and puts on
// the hub's object what finds the queue there (the shop front's way in, the queued downloader);
// answers the queue.
KTStoreKitHandler& BuildDownloadOverlay(engine::Scene& scene);

}  // namespace scenes
