#pragma once
// The multiplayer layer's place in the frame (a Subsystem, created when a server or client starts):
//   BeginFrame  (after input and the UI's pointer events) everything that arrived is handled: server
//               commands and joins on the server, spawns, updates, client calls and destructions on a
//               client; then the host's queued client calls for its own client.
//   Draw        (after LateUpdate, before the end-of-frame destructions; also headless) the host's
//               client calls made during the frame are handed to its own client, in order.
//   EndFrame    the server sends the synchronised values of dirty behaviours (every sendInterval of
//               real time), then every batched message goes out.
// While a session runs over a real network, a frame does not start sooner in real time than the game
// time it advances (Time::unscaledDeltaTime): a headless peer, which would otherwise run thousands of
// frames a second, keeps the other peer's pace, and its scripted input times mean seconds.
namespace engine {

struct NetworkSettings {
    // Seconds between two sends of the synchronised values.
    static void SetSendInterval(float seconds);
    static float sendInterval();
};

}  // namespace engine
