/*
 * Sends the receiver's text up the object's parents; an empty receiver sends nothing.
 */
#include "core/KTSendMessage.h"

#include "engine/core/Object.h"

void KTSendMessage::Invoke() {
    if (!receiver.empty()) object().sendMessageUpwards(receiver);
}
