#pragma once
// The content store registers no component classes or asset kinds of its own; this is here so that
// start-up can call every module's registration the same way. Idempotent.
namespace engine {

void RegisterContentModule();

}  // namespace engine
