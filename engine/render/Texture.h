#pragma once
// Texture: an RGBA picture painted from a recipe (asset kind "Texture"), the way sounds are synthesised,
// or filled in code. Every key but "kind" is optional:
//   {"kind": "Texture", "width": 128, "height": 128, "recipe": "bricks",
//    "color": "#8A8478", "color2": "#5E5A52", "color3": "#A29C8E", "scale": 4, "seed": 3, "octaves": 3,
//    "rows": 8, "columns": 4, "line": 0.08, "filterMode": "Trilinear", "wrapMode": "Repeat", "anisoLevel": 8}
//
// Recipes (u, v run 0..1 across the picture; `scale` is how many features span it):
//   "solid"     `color` everywhere.
//   "noise"     value noise of `octaves` octaves between `color` and `color2` (dirt, sand, stone).
//   "grass"     noise between `color` and `color2` with short blades of `color3`.
//   "bricks"    `rows` courses of `columns` bricks (every other course shifted half a brick) in shades
//               between `color` and `color3`, jointed by `color2` lines `line` of a brick high.
//   "planks"    `columns` vertical boards of `color` with grain towards `color2`, gaps of `color3`.
//   "water"     rolling bands between `color` and `color2` with glints of `color3`.
//   "checker"   `columns` × `rows` cells of `color` and `color2`.
//   "disc"      a soft-edged disc of `color` on transparent; `line` > 0 leaves a ring that wide (0..0.5).
//   "star"      a five-pointed star of `color` on transparent with an outline of `color2`, `line` wide.
//   "gradient"  `color` at the bottom to `color2` at the top.
//   "frame"     a border `line` of the picture wide (0..0.5) in `color` around `color2` (a placement cell,
//               a panel's rim).
// The same recipe and seed give the same pixels. Sizes are 1..2048; an unknown recipe or a size outside
// that range is a content error.
//
// Drawing: mipmapped unless filterMode is "Point"; "Bilinear" (the default) samples the nearest mipmap
// level, "Trilinear" blends the two nearest (smoother far off, and dearer on a software rasteriser); anisoLevel (1..16)
// is what anisotropic filtering "Enable" uses, "ForceEnable" raises it to at least 9, "Disable" keeps 1;
// QualitySettings' masterTextureLimit drops that many of the largest mipmap levels (never the last one).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class TextureRecipe { Solid, Noise, Grass, Bricks, Planks, Water, Checker, Disc, Star, Gradient, Frame };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Object {
public:
    int width = 64;
    int height = 64;
    TextureRecipe recipe = TextureRecipe::Solid;
    Color color = Color::white;
    Color color2 = Color::black;
    Color color3 = Color::gray;
    float scale = 4.0f;
    int seed = 1;
    int octaves = 3;
    int rows = 4;
    int columns = 4;
    float line = 0.0f;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;

    // Rows from the bottom up, 4 bytes a pixel; painted on first use.
    const std::vector<std::uint8_t>& pixels() const;
    // Replaces the picture (a texture made in code); a size outside 1..2048 or data of the wrong length
    // logs an error and leaves the texture as it was.
    void SetPixels(int w, int h, std::vector<std::uint8_t> rgba);
    // Mean of every pixel, alpha included (what a reader of the picture sees at a distance).
    Color averageColor() const;
    // Changes whenever the pixels change, so that GPU copies know when to upload again.
    std::uint32_t version() const { return _version; }
    int mipmapCount() const;

    // A number that names this texture while it lives (never 0, never a small integer), for draw lists
    // that carry an opaque texture id; FromHandle gives the texture back, or nullptr once it is gone.
    std::uint64_t handle() const;
    static Texture* FromHandle(std::uint64_t handle);

    static void Reflect(RecordBuilder<Texture>& r);
    void OnAfterDeserialize();

private:
    void Paint() const;

    mutable std::vector<std::uint8_t> _pixels;
    mutable bool _painted = false;
    std::uint32_t _version = 1;
};

}  // namespace engine
