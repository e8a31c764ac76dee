#pragma once
// The fuzz target's pieces, for the corpus replay and the seed writer (NetFuzzTarget.cpp says what the
// target does).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrune::netfuzz {

using Bytes = std::vector<std::uint8_t>;

void Initialize(bool quiet);
void StartHost();
void StartClient();
// Hands one packet to the client (toClient) or the host, then runs a frame.
void Deliver(bool toClient, std::span<const std::uint8_t> packet);
// Packets the host sent its client / the client sent its host since the start or the last call.
std::vector<Bytes> TakeFromHost();
std::vector<Bytes> TakeFromClient();
void Stop();
// One input: the peer byte and the packet.
void RunOne(const std::uint8_t* data, std::size_t size);

}  // namespace kestrune::netfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
