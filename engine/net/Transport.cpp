#include "engine/net/Transport.h"

namespace engine {

const char* DescribeDisconnectReason(std::uint32_t reason) {
    switch (static_cast<DisconnectReason>(reason)) {
        case DisconnectReason::None:
            return "the connection was lost";
        case DisconnectReason::ServerFull:
            return "the host has no room for another player";
        case DisconnectReason::Mismatch:
            return "the two peers run different versions of the game";
        case DisconnectReason::Misbehaving:
            return "too many messages had to be dropped";
        case DisconnectReason::Stopped:
            return "the host stopped";
        case DisconnectReason::Left:
            return "the other side left";
        case DisconnectReason::Silent:
            return "it said no hello in time";
    }
    return "the connection was lost";
}

}  // namespace engine
