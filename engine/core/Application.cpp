/*
 * Keeps a process-wide quit flag and one table of 32 layer names, which the LayerMask methods here
 * read and change. Quit only raises the flag; nothing stops until a caller polls quitRequested and
 * acts on it.
 */
#include "engine/core/Application.h"

#include <array>


namespace engine {

namespace {
bool quit = false;
std::array<std::string, 32>& layerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Application::Quit() { quit = true; }
bool Application::quitRequested() { return quit; }
void Application::ResetQuit() { quit = false; }

int LayerMask::NameToLayer(const std::string& name) {
    auto& n = layerNames();
    // Unnamed slots such as 3 hold empty strings, so an empty name has to be refused or it would
    // match one of them.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? layerNames()[static_cast<std::size_t>(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    // An unknown name adds no bit: with the default names, "Water" and "UI" give 1 << 4 | 1 << 5 =
    // 48.
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void LayerMask::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) layerNames()[static_cast<std::size_t>(layer)] = name;
}

}  // namespace engine
