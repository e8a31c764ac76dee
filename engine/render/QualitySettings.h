#pragma once
// QualitySettings: the graphics quality, one set for the whole process. Three levels, "Low", "Medium"
// and "High" (the default); SetQualityLevel copies the level's preset into the values below (the
// expensive ones, anti-aliasing and vertical sync, only with applyExpensiveChanges). Each value may
// also be set on its own; the window driver reads them.
//
//   level            antiAliasing vSyncCount masterTextureLimit skinWeights anisotropic shadowDistance cascades
//   0 Low            0            0          1                  TwoBones    Disable     20             1
//   1 Medium         0            1          0                  TwoBones    Enable      40             2
//   2 High           2            1          0                  FourBones   Enable      150            4
//
// antiAliasing is a sample count (0, 2, 4 or 8); vSyncCount 0 (off), 1 or 2 (every other refresh);
// masterTextureLimit drops that many mipmap levels; shadowCascades is 1, 2 or 4. blendWeights is the
// older name of skinWeights and the same value.
#include <string>
#include <vector>

namespace engine {

enum class SkinWeights { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class ShadowProjection { CloseFit, StableFit };

class QualitySettings {
public:
    static inline const std::vector<std::string> names{"Low", "Medium", "High"};

    static int GetQualityLevel() { return _level; }
    // A level outside 0..names.size()−1 logs an error and is clamped.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    // Back to level High with its preset (tests).
    static void Reset();

    static inline int antiAliasing = 2;
    static inline int vSyncCount = 1;
    static inline int masterTextureLimit = 0;
    static inline SkinWeights skinWeights = SkinWeights::FourBones;
    static inline SkinWeights& blendWeights = skinWeights;
    static inline AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    static inline float shadowDistance = 150.0f;
    static inline int shadowCascades = 4;
    static inline ShadowProjection shadowProjection = ShadowProjection::StableFit;

private:
    static inline int _level = 2;
};

}  // namespace engine
