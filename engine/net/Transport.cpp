/*
 * Turns host names into numeric IPv4 text and disconnect codes into words for a player.
 * ResolveHost returns a numeric address as it came, then refuses names with a bad syntax, and only
 * then asks a resolver: the one set through SetHostResolver or, when that is empty, the system's.
 * Whichever answered, its text must parse as IPv4, so the caller gets a numeric address or an
 * empty string with `error` filled in.
 */
#include "engine/net/Transport.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace engine {

namespace {

// A function-local static is built on first use, so a resolver can be set even while other statics
// are still being constructed.
HostResolver& Resolver() {
    static HostResolver resolver;
    return resolver;
}

std::string SystemResolve(const std::string& host, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int code = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0 || !found) {
        error = "cannot resolve the host name '" + host + "'";
        return {};
    }
    char text[INET_ADDRSTRLEN] = "";
    // The hints admit only AF_INET results, which makes this cast valid; the first result is used.
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return text;
}

}  // namespace

void SetHostResolver(HostResolver resolver) { Resolver() = std::move(resolver); }

std::string ResolveHost(const std::string& host, std::string& error) {
    in_addr numeric{};
    if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) return host;
    // A name of letters, digits, hyphens and dots, each label 1 to 63 long (RFC 1123); anything else
    // cannot resolve, so it is refused here without asking anyone.
    bool wellFormed = !host.empty() && host.size() <= 253;
    std::size_t label = 0;
    for (char ch : host) {
        const bool letter =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-';
        if (ch == '.') {
            // A dot needs a non-empty label before it, so "a..b" fails at its second dot, while a
            // name ending in a single dot passes.
            wellFormed = wellFormed && label > 0;
            label = 0;
        } else {
            wellFormed = wellFormed && letter && ++label <= 63;
        }
    }
    if (!wellFormed) {
        error = "cannot resolve the host name '" + host + "'";
        return {};
    }
    std::string address = Resolver() ? Resolver()(host, error) : SystemResolve(host, error);
    if (address.empty()) {
        if (error.empty()) error = "cannot resolve the host name '" + host + "'";
        return {};
    }
    if (inet_pton(AF_INET, address.c_str(), &numeric) != 1) {
        error = "the host name '" + host + "' resolved to '" + address + "', which is no IPv4 address";
        return {};
    }
    return address;
}

const char* DescribeDisconnectReason(std::uint32_t reason) {
    // The number comes from the other side and may match no case: 99 drops out of the switch and
    // gets the same text as None.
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
