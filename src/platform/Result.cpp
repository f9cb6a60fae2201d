/*
 * Maps an error kind to a short fixed phrase; the phrases are string literals, so the pointer
 * stays valid and must not be freed.
 */
#include "platform/Result.h"

namespace platform {

const char* KindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Io:
            return "i/o error";
        case ErrorKind::NotFound:
            return "not found";
        case ErrorKind::DiskFull:
            return "disk full";
        case ErrorKind::Refused:
            return "refused";
        case ErrorKind::TooLarge:
            return "too large";
        case ErrorKind::Corrupt:
            return "damaged";
        case ErrorKind::Network:
            return "network error";
        case ErrorKind::Timeout:
            return "timed out";
        case ErrorKind::Cancelled:
            return "cancelled";
        case ErrorKind::Http:
            return "http error";
        case ErrorKind::AlreadyRunning:
            return "already running";
    }
    // The switch has no default, which lets compilers warn about a kind without a case; a value
    // outside the enum ends up here.
    return "error";
}

}  // namespace platform
