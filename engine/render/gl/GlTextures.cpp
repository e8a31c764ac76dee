/*
 * Keeps one GL texture per Texture instance id and brings it up to date when it is asked for. Get
 * works in two stages: it uploads pixels when the version differs, then applies the
 * quality-dependent sampling when that differs from what was last set. Copies stay in the map
 * until Prune finds their Texture gone or the last holder of the shared instance lets go.
 */
#include "engine/render/gl/GlTextures.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"

namespace engine::render {

std::shared_ptr<GlTextures> GlTextures::Shared() {
    // A weak pointer does not keep the instance alive, so the GL names are deleted with the last
    // renderer that holds it, and a later call starts with an empty map.
    static std::weak_ptr<GlTextures> current;
    if (auto s = current.lock()) return s;
    std::shared_ptr<GlTextures> s(new GlTextures());
    current = s;
    return s;
}

GlTextures::GlTextures() {
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &_maxAnisotropy);
    // A limit of 1 means no anisotropic filtering, and Get then skips that parameter.
    _maxAnisotropy = std::max(_maxAnisotropy, 1.0f);
}

GlTextures::~GlTextures() {
    for (auto& [key, c] : _copies) glDeleteTextures(1, &c.id);
}

float GlTextures::AnisotropyFor(const Texture& t, float driverMax) {
    if (t.filterMode == FilterMode::Point) return 1.0f;
    float level = 1.0f;
    switch (QualitySettings::anisotropicFiltering) {
        case AnisotropicFiltering::Disable:
            level = 1.0f;
            break;
        case AnisotropicFiltering::Enable:
            level = static_cast<float>(t.anisoLevel);
            break;
        case AnisotropicFiltering::ForceEnable:
            level = static_cast<float>(std::max(t.anisoLevel, 9));
            break;
    }
    // With ForceEnable and an anisoLevel of 4, the level is 9 on a driver that allows 16, but 8 on
    // one that allows 8.
    return std::clamp(level, 1.0f, std::max(driverMax, 1.0f));
}

int GlTextures::BaseLevelFor(const Texture& t) {
    // With 7 mipmap levels, a limit of 2 starts at level 2 and a limit of 10 stops at level 6, the
    // last one.
    return std::clamp(QualitySettings::masterTextureLimit, 0, std::max(t.mipmapCount() - 1, 0));
}

// Binds the texture on the active unit while it works, so callers bind the returned name
// themselves afterwards.
unsigned GlTextures::Get(const Texture& t) {
    const auto& pixels = t.pixels();
    if (pixels.empty()) return 0;
    Copy& c = _copies[t.GetInstanceID()];
    if (!c.id || c.version != t.version()) {
        if (!c.id) glGenTextures(1, &c.id);
        glBindTexture(GL_TEXTURE_2D, c.id);
        // Rows are tightly packed, and other code may have left different unpack settings behind.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const bool mips = t.filterMode != FilterMode::Point;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips ? t.mipmapCount() - 1 : 0);
        const GLint minFilter = t.filterMode == FilterMode::Point      ? GL_NEAREST
                                : t.filterMode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                                       : GL_LINEAR_MIPMAP_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        c.version = t.version();
        c.slot = t.slot();
        c.generation = t.generation();
        // Neither value can come out of the two functions below, so the next test always applies
        // the sampling after an upload.
        c.anisotropy = -1.0f;
        c.baseLevel = -1;
    }
    const float anisotropy = AnisotropyFor(t, _maxAnisotropy);
    const int baseLevel = BaseLevelFor(t);
    if (anisotropy != c.anisotropy || baseLevel != c.baseLevel) {
        glBindTexture(GL_TEXTURE_2D, c.id);
        if (_maxAnisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, baseLevel);
        c.anisotropy = anisotropy;
        c.baseLevel = baseLevel;
    }
    return c.id;
}

void GlTextures::Prune() {
    for (auto it = _copies.begin(); it != _copies.end();) {
        // Slot and generation are looked up together, so the Texture itself is never touched
        // through a stale pointer.
        if (Object::Lookup(it->second.slot, it->second.generation)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = _copies.erase(it);
    }
}

}  // namespace engine::render
