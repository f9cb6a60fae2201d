/*
 * Guards one list of replies with a mutex, so worker threads can post while the game collects.
 */
#include "platform/desktop/NativeReplyQueue.h"

namespace platform::desktop {

void NativeReplyQueue::Post(std::string_view receiver, std::string_view method, std::string_view argument) {
    std::lock_guard lock(mutex_);
    // Copies the texts, as the caller's views may not last until TakeAll.
    replies_.push_back({std::string(receiver), std::string(method), std::string(argument)});
}

std::vector<NativeReply> NativeReplyQueue::TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<NativeReply> taken;
    // Swapping empties the queue without copying replies, keeping the lock short.
    taken.swap(replies_);
    return taken;
}

void NativeReplyQueue::Clear() {
    std::lock_guard lock(mutex_);
    replies_.clear();
}

void NativeReplyQueue::Drop(std::string_view receiver) {
    std::lock_guard lock(mutex_);
    std::erase_if(replies_, [&](const NativeReply& reply) { return reply.receiver == receiver; });
}

}  // namespace platform::desktop
