/*
 * Paints a texture's bytes on the first call to pixels() by running PaintPixel at every pixel
 * centre, with patterns built from a hash-based noise. SetPixels replaces that result with
 * supplied bytes and marks it painted, so the recipe does not run over it. The painted flag and
 * the version are the shared state: loading clears the flag, and both loading and SetPixels raise
 * the version. Handles pack an object's slot and generation into one number.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kMaxSize = 2048;

// A hash of integer coordinates to 0..1: the painter's own, so that pictures never touch the game's
// random generator (a replayed battle must not depend on what was drawn).
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products still
    // give repeatable results.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly, and the largest value divides to exactly 1, so both
    // ends of 0..1 can occur.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Eases 0..1 with zero slope at both ends, which hides the cell borders in the noise.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise that tiles with period `period` cells.
float ValueNoise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    auto at = [&](int ix, int iy) {
        // The remainder of a negative number is negative in C++, hence the second step: with p =
        // 4, −1 gives −1 + 4 = 3. Cell p wraps to cell 0, which makes the noise tile.
        const int p = std::max(period, 1);
        return Hash(((ix % p) + p) % p, ((iy % p) + p) % p, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}

// Octaves of value noise over u, v in 0..1, tiling across the picture's edges; 0..1.
float Fbm(float u, float v, float scale, int octaves, int seed) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    // A whole number of cells must span the picture or its edges would not meet. Scale 4 gives
    // octaves of 4, 8 and 16 cells, each wrapped at its own period.
    int period = std::max(1, static_cast<int>(std::lround(scale)));
    for (int o = 0; o < std::max(octaves, 1); ++o) {
        sum += amplitude *
               ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o * 101);
        total += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    // Dividing by the weights used keeps the result in 0..1 for any octave count: three octaves
    // weigh 0.5 + 0.25 + 0.125 = 0.875.
    return sum / total;
}

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

float Fract(float v) { return v - std::floor(v); }

// Coverage of a shape edge `d` pixels inside (positive) or outside (negative): one pixel of softness.
float Cover(float d) { return Mathf::Clamp01(d + 0.5f); }

// Signed distance (in u units, negative inside) to a five-pointed star of outer radius r centred at
// (0.5, 0.5), point up; rf sets how deep the notches between the points are.
float StarDistance(float u, float v, float r, float rf = 0.5f) {
    // The cosine and negated sine of 36 degrees. Mirroring across these two directions and the
    // vertical axis folds the star onto a single edge, so one segment distance serves all ten.
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    float px = std::fabs(u - 0.5f), py = v - 0.5f;
    float d = std::max(k1x * px + k1y * py, 0.0f);
    px -= 2.0f * d * k1x, py -= 2.0f * d * k1y;
    d = std::max(k2x * px + k2y * py, 0.0f);
    px -= 2.0f * d * k2x, py -= 2.0f * d * k2y;
    px = std::fabs(px);
    py -= r;
    const float bax = rf * -k1y, bay = rf * k1x - 1.0f;
    const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    const float ex = px - bax * h, ey = py - bay * h;
    // The side of that edge decides the sign, as the distance itself has none.
    const float side = py * bax - px * bay;
    return std::sqrt(ex * ex + ey * ey) * (side < 0.0f ? -1.0f : 1.0f);
}

Color PaintPixel(const Texture& t, float u, float v, int px, int py) {
    switch (t.recipe) {
        case TextureRecipe::Solid:
            return t.color;
        case TextureRecipe::Noise:
            return Mix(t.color, t.color2, Fbm(u, v, t.scale, t.octaves, t.seed));
        case TextureRecipe::Grass: {
            Color c = Mix(t.color, t.color2, Fbm(u, v, t.scale, t.octaves, t.seed));
            // Blades: short vertical strokes at hashed spots.
            const int cells = std::max(4, t.width / 4);
            const float cx = u * static_cast<float>(cells), cy = v * static_cast<float>(cells) * 0.5f;
            const int ix = static_cast<int>(cx) % cells, iy = static_cast<int>(cy) % std::max(1, cells / 2);
            const float h = Hash(ix, iy, t.seed + 7);
            // The hash picks which cells hold a blade and also sets its height and strength: h =
            // 0.8 fills 0.82 of the cell and blends 0.24 of color3.
            if (h > 0.55f && std::fabs(Fract(cx) - 0.5f) < 0.18f && Fract(cy) < 0.5f + 0.4f * h)
                c = Mix(c, t.color3, 0.6f * (h - 0.4f));
            return c;
        }
        case TextureRecipe::Bricks: {
            const float rows = static_cast<float>(std::max(t.rows, 1)),
                        cols = static_cast<float>(std::max(t.columns, 1));
            const float y = v * rows;
            const int row = static_cast<int>(y);
            const float x = u * cols + (row % 2 ? 0.5f : 0.0f);
            // The half-brick shift pushes x past the last column. With 4 columns, 4.3 wraps to
            // column 0, so the halves cut by the picture's edge share one shade.
            const int col = static_cast<int>(std::floor(x)) % static_cast<int>(cols);
            const float fy = Fract(y), fx = Fract(x);
            const float lineY = t.line, lineX = t.line * cols / rows;
            if (fy < lineY || fx < lineX) return t.color2;
            const float shade = Hash(col, row, t.seed);
            const float grain = Fbm(u, v, t.scale * 4.0f, 2, t.seed + 3) * 0.35f;
            return Mix(t.color, t.color3, Mathf::Clamp01(shade * 0.8f + grain));
        }
        case TextureRecipe::Planks: {
            const float cols = static_cast<float>(std::max(t.columns, 1));
            const float x = u * cols;
            const int col = static_cast<int>(x);
            if (Fract(x) < t.line) return t.color3;
            // The hashed phase and the per-board seed keep the grain of neighbouring boards from
            // lining up.
            const float wave = std::sin((v * t.scale * 6.0f + Hash(col, 0, t.seed) * 9.0f) +
                                        Fbm(u, v, t.scale, 2, t.seed + col) * 6.0f);
            return Mix(t.color, t.color2, 0.5f + 0.5f * wave * (0.4f + 0.4f * Hash(col, 1, t.seed)));
        }
        case TextureRecipe::Water: {
            const float n = Fbm(u, v, t.scale, t.octaves, t.seed);
            // The noise bends the bands by up to three cycles; without it, scale 4 would draw 8
            // straight ones.
            const float band = 0.5f + 0.5f * std::sin((v * t.scale * 2.0f + n * 3.0f) * 2.0f * Mathf::PI);
            Color c = Mix(t.color, t.color2, band * 0.7f + n * 0.3f);
            if (band > 0.93f && n > 0.55f) c = Mix(c, t.color3, 0.7f);
            return c;
        }
        case TextureRecipe::Checker: {
            const int cx = static_cast<int>(u * static_cast<float>(std::max(t.columns, 1)));
            const int cy = static_cast<int>(v * static_cast<float>(std::max(t.rows, 1)));
            return (cx + cy) % 2 ? t.color2 : t.color;
        }
        case TextureRecipe::Disc: {
            // Measured in pixels rather than u and v, so the disc stays round in an oblong
            // picture.
            const float half = static_cast<float>(std::min(t.width, t.height)) * 0.5f;
            const float dx = (static_cast<float>(px) + 0.5f) - static_cast<float>(t.width) * 0.5f;
            const float dy = (static_cast<float>(py) + 0.5f) - static_cast<float>(t.height) * 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            float a = Cover(half - 1.0f - r);
            if (t.line > 0.0f) a = std::min(a, Cover(r - (half - 1.0f - t.line * 2.0f * half)));
            Color c = t.color;
            c.a *= a;
            return c;
        }
        case TextureRecipe::Star: {
            const float pixelsPerUnit = static_cast<float>(std::min(t.width, t.height));
            const float d = StarDistance(u, v, 0.48f) * pixelsPerUnit;  // pixels, negative inside
            const float rim = t.line * pixelsPerUnit;
            // Full color begins deeper than the rim and color2 fills the rest. Alpha is applied
            // afterwards, so the outline also carries the soft edge.
            Color c = rim > 0.0f ? Mix(t.color2, t.color, Cover(-d - rim)) : t.color;
            c.a *= Cover(-d);
            return c;
        }
        case TextureRecipe::Gradient:
            return Mix(t.color, t.color2, v);
        case TextureRecipe::Frame: {
            const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
            return edge < std::clamp(t.line, 0.0f, 0.5f) ? t.color : t.color2;
        }
    }
    // Reached only by a recipe value outside the enum.
    return t.color;
}

std::uint8_t Byte(float v) {
    // Non-finite values become 0 before the conversion, since rounding them to an integer has no
    // defined result. 0.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0.0f) * 255.0f));
}

}  // namespace

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!_painted) Paint();
    return _pixels;
}

void Texture::Paint() const {
    // Fields changed after this point do not show until OnAfterDeserialize clears the flag.
    _painted = true;
    // The fields are public and code may set them without the loading check, so the buffer size is
    // bounded here.
    const int w = std::clamp(width, 1, kMaxSize), h = std::clamp(height, 1, kMaxSize);
    _pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so cell indices
            // such as u × columns stay below the count.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const Color c = PaintPixel(*this, u, v, x, y);
            std::uint8_t* p =
                &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
        }
}

void Texture::SetPixels(int w, int h, std::vector<std::uint8_t> rgba) {
    // Everything is checked before the first assignment, so a refused call changes neither the
    // size, the bytes nor the version.
    if (w < 1 || h < 1 || w > kMaxSize || h > kMaxSize ||
        rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        Debug::LogErrorf("Texture '{}': SetPixels with {} x {} and {} bytes; the picture is left as it was", name, w, h,
                         rgba.size());
        return;
    }
    width = w;
    height = h;
    _pixels = std::move(rgba);
    _painted = true;
    ++_version;
}

Color Texture::averageColor() const {
    const auto& p = pixels();
    // Doubles, because a full-size picture can sum to about a billion per channel, beyond the
    // whole numbers a float can hold exactly.
    double sum[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        for (int c = 0; c < 4; ++c) sum[c] += p[i + static_cast<std::size_t>(c)];
    const double n = std::max<double>(1.0, static_cast<double>(p.size() / 4)) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n),
            static_cast<float>(sum[3] / n)};
}

int Texture::mipmapCount() const {
    if (filterMode == FilterMode::Point) return 1;
    int levels = 1;
    // Halves the longer side down to 1: 100 × 30 goes 100, 50, 25, 12, 6, 3, 1, which is 7 levels.
    for (int s = std::max(width, height); s > 1; s /= 2) ++levels;
    return levels;
}

namespace {
constexpr std::uint64_t kHandleTag = 1ull << 63;
}

// Bit 63 is the tag, the generation sits above bit 32 and the slot in the low half: generation 3,
// slot 5 is 0x8000000300000005.
std::uint64_t Texture::handle() const { return kHandleTag | (static_cast<std::uint64_t>(generation()) << 32) | slot(); }

Texture* Texture::FromHandle(std::uint64_t h) {
    if (!(h & kHandleTag)) return nullptr;
    const auto slot = static_cast<std::uint32_t>(h & 0xffffffffu);
    const auto generation = static_cast<std::uint32_t>((h & ~kHandleTag) >> 32);
    // The cast also gives nullptr when the object found is not a texture.
    return dynamic_cast<Texture*>(Object::Lookup(slot, generation));
}

void Texture::OnAfterDeserialize() {
    // The message spells out the limit, so it has to change together with kMaxSize.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
        throw ContentError("a texture is 1 to 2048 pixels wide and high, not " + std::to_string(width) + " x " +
                           std::to_string(height));
    if (anisoLevel < 1 || anisoLevel > 16) throw ContentError("anisoLevel is 1 to 16");
    // Loaded fields may describe another picture: the next pixels() call repaints, and the new
    // version tells holders of copies.
    _painted = false;
    ++_version;
}

void Texture::Reflect(RecordBuilder<Texture>& r) {
    r.Field("width", &Texture::width)
        .Field("height", &Texture::height)
        .Field("recipe", &Texture::recipe)
        .Field("color", &Texture::color)
        .Field("color2", &Texture::color2)
        .Field("color3", &Texture::color3)
        .Field("scale", &Texture::scale)
        .Field("seed", &Texture::seed)
        .Field("octaves", &Texture::octaves)
        .Field("rows", &Texture::rows)
        .Field("columns", &Texture::columns)
        .Field("line", &Texture::line)
        .Field("filterMode", &Texture::filterMode)
        .Field("wrapMode", &Texture::wrapMode)
        .Field("anisoLevel", &Texture::anisoLevel);
}

}  // namespace engine
