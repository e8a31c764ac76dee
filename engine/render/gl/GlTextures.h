#pragma once
// GlTextures: the GPU copies of Texture assets, shared by the scene and UI renderers of one GL context.
// Get uploads a texture on first use (and again when its pixels change), with mipmaps unless it filters
// by point, and keeps its sampling in step with QualitySettings: anisotropic filtering (Disable: none;
// Enable: the texture's anisoLevel; ForceEnable: at least 9; never above what the driver offers) and
// masterTextureLimit (that many of the largest mipmap levels are left out, never the smallest).
// Copies of textures that no longer exist are dropped by Prune. Shared() hands out the one instance
// while any renderer holds it; it needs a current context while it lives.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::render {

class GlTextures {
public:
    static std::shared_ptr<GlTextures> Shared();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL texture name, bound to no unit; 0 for a texture with no pixels.
    unsigned Get(const Texture& texture);
    void Prune();

    // The anisotropy and first mipmap level Get would apply now (tests).
    static float AnisotropyFor(const Texture& texture, float driverMax);
    static int BaseLevelFor(const Texture& texture);

private:
    GlTextures();
    struct Copy {
        unsigned id = 0;
        std::uint32_t version = 0, slot = 0, generation = 0;
        float anisotropy = -1.0f;
        int baseLevel = -1;
    };
    std::unordered_map<std::int64_t, Copy> _copies;
    float _maxAnisotropy = 1.0f;
};

}  // namespace engine::render
