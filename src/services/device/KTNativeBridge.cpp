/*
 * Finds the run's bridge, builds its failure records and, each frame, carries plugin replies into
 * the scene as messages to objects found by name. Pause and resume go straight on to the system.
 */
#include "services/device/KTNativeBridge.h"

#include "core/KTRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "platform/Log.h"
#include "platform/desktop/NativeReplyQueue.h"

KTNativeBridge* KTNativeBridge::Instance(engine::World& world) {
    return KTFindInstance<KTNativeBridge>(world);
}

KTNativeFailure KTNativeBridge::Failure(std::string_view className, std::string_view method,
                                        std::string message, std::string_view kind) {
    const std::string where = std::string(className) + "." + std::string(method);
    return {std::move(message), std::string(className), "at " + where + " (" + std::string(kind) + ")"};
}

void KTNativeBridge::awake() {
    KTClaimOnlyInstance(*this);
}

void KTNativeBridge::update() {
    DeliverReplies();
}

void KTNativeBridge::DeliverReplies() {
    // A run may have no reply queue; the bridge then has nothing to deliver.
    if (!plugins_.replies) return;
    for (const auto& reply : plugins_.replies->TakeAll()) {
        // Looked up anew for every reply, since an earlier message in the batch may have changed
        // the scene.
        engine::Object* receiver = world().find(reply.receiver);
        if (!receiver) {
            spdlog::debug("native reply {}(\"{}\") has no receiver {}", reply.method, reply.argument,
                          reply.receiver);
            continue;
        }
        receiver->sendMessage(reply.method, engine::MessageArg(reply.argument));
    }
}

void KTNativeBridge::onPause(bool paused) {
    if (plugins_.system) plugins_.system->ApplicationPaused(paused);
}
