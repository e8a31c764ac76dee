/*
 * Applies quality presets to the process-wide settings, which stay open to single changes until
 * the next level is set.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
struct Preset {
    int antiAliasing, vSyncCount, masterTextureLimit;
    SkinWeights skinWeights;
    AnisotropicFiltering anisotropic;
    float shadowDistance;
    int shadowCascades;
};
// Indexed by level, so the rows must match QualitySettings::names in order and number.
constexpr Preset kPresets[] = {
    {0, 0, 1, SkinWeights::TwoBones, AnisotropicFiltering::Disable, 20.0f, 1},
    {0, 1, 0, SkinWeights::TwoBones, AnisotropicFiltering::Enable, 40.0f, 2},
    {2, 1, 0, SkinWeights::FourBones, AnisotropicFiltering::Enable, 150.0f, 4},
};
}  // namespace

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    const int last = static_cast<int>(names.size()) - 1;
    if (level < 0 || level > last) {
        Debug::LogErrorf("QualitySettings: there is no quality level {} (levels are 0..{}); using {}", level, last,
                         level < 0 ? 0 : last);
        level = level < 0 ? 0 : last;
    }
    _level = level;
    const Preset& p = kPresets[level];
    // When skipped, both values stay as they were: going from High to Low this way keeps
    // antiAliasing at 2.
    if (applyExpensiveChanges) {
        antiAliasing = p.antiAliasing;
        vSyncCount = p.vSyncCount;
    }
    masterTextureLimit = p.masterTextureLimit;
    skinWeights = p.skinWeights;
    anisotropicFiltering = p.anisotropic;
    shadowDistance = p.shadowDistance;
    shadowCascades = p.shadowCascades;
}

void QualitySettings::Reset() {
    SetQualityLevel(2, true);
    // No preset holds the shadow projection, so SetQualityLevel leaves it alone and it needs its
    // own reset.
    shadowProjection = ShadowProjection::StableFit;
}

}  // namespace engine
