/*
 * Turns the frame's UI into draw commands. BuildDrawLists opens the frame, refreshes the
 * selectables, then paints the collected graphics, open dropdown lists and GUI items in that
 * order, later ones over earlier ones. A Mapper built once per frame converts layout rectangles to
 * drawable pixels for all the helpers. DrawGraphic resolves colour, text size and effects, and
 * hands images to DrawImage, which chooses between texture, plain shape, clipped shape and radial
 * pie.
 */
#include "engine/ui/DrawLists.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImGuiBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelImage.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIGraphics.h"

namespace engine::ui {
namespace {

using detail::PackedColor;
using detail::Painter;
using detail::Px;

// Non-finite channels become 0 before packing, since clamping alone would not reliably remove a
// NaN.
PackedColor ToU32(const Color& c) {
    auto ch = [](float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; };
    return detail::PackColor(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Layout space (Screen pixels, bottom-left origin) to draw space (drawable pixels, top-left origin).
struct Mapper {
    // On an 800 x 600 screen drawn at 1600 x 1200, sx and sy are 2, and the point (10, 590) maps
    // to (20, 20).
    float sx = 1.0f, sy = 1.0f, screenH = 0.0f;
    Px Point(float x, float y) const { return {x * sx, (screenH - y) * sy}; }
    // A bottom-left rectangle as top-left min and max.
    void Box(const Rect& r, Px& mn, Px& mx) const {
        // The flip turns the rectangle's top edge, its largest y, into the smallest, so mn takes y
        // + height and mx takes y.
        mn = Point(r.x, r.y + r.height);
        mx = Point(r.x + r.width, r.y);
    }
};

// Draws text inside a top-left box with an alignment, in the bold face when `bold`.
void DrawText(Painter& dl, Px mn, Px mx, const std::string& text, float size, TextAnchor align, const Color& color,
              bool bold, bool wrap) {
    if (text.empty() || size <= 0.0f || color.a <= 0.0f) return;
    // Layout and drawing must use the same size and face, or the glyphs would not fit the computed
    // lines.
    const detail::TextLayout layout = detail::LayOut(text, size, bold, align, mn.x, mn.y, mx.x, mx.y, wrap);
    const detail::Face& face = detail::FontFor(size, bold);
    const PackedColor c = ToU32(color);
    for (const detail::LaidLine& l : layout.lines) dl.Text(face, size, Px{l.x, l.y}, c, l.begin, l.end);
}

void DrawShape(Painter& dl, SpriteShape shape, Px mn, Px mx, PackedColor c) {
    switch (shape) {
        case SpriteShape::Quad:
            dl.RectFilled(mn, mx, c);
            break;
        case SpriteShape::Circle:
            // The smaller side sets the diameter, so the circle stays round and centred in an
            // oblong box.
            dl.CircleFilled(Px{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f}, std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f,
                            c);
            break;
        case SpriteShape::Arrow:
            dl.TriangleFilled(mn, Px{mx.x, (mn.y + mx.y) * 0.5f}, Px{mn.x, mx.y}, c);
            break;
        case SpriteShape::Bar: {
            dl.RectFilled(mn, mx, c);
            dl.Rect(mn, mx, detail::ScaleRgb(c, 0.25f));
            break;
        }
        case SpriteShape::ArrowLeft:
            dl.TriangleFilled(Px{mx.x, mn.y}, Px{mx.x, mx.y}, Px{mn.x, (mn.y + mx.y) * 0.5f}, c);
            break;
        case SpriteShape::ArrowUp:  // draw space has y down: the tip is at mn.y
            dl.TriangleFilled(Px{(mn.x + mx.x) * 0.5f, mn.y}, Px{mx.x, mx.y}, Px{mn.x, mx.y}, c);
            break;
        case SpriteShape::ArrowDown:
            dl.TriangleFilled(Px{mn.x, mn.y}, Px{mx.x, mn.y}, Px{(mn.x + mx.x) * 0.5f, mx.y}, c);
            break;
        case SpriteShape::Star: {
            // Five points on the box's inscribed circle, the inner corners at 0.4 of its radius, one point up.
            const Px centre{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
            const float outer = std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f, inner = outer * 0.4f;
            Px corner[10];
            for (int i = 0; i < 10; ++i) {
                // Starts at -90 degrees, which is up with y pointing down, and advances 36 degrees
                // per corner. Even corners are the points and odd ones the notches.
                const float a = -Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
                const float r = i % 2 ? inner : outer;
                corner[i] = Px{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
            }
            // The star is concave, so it is filled as ten triangles around its centre; the modulo
            // joins the last corner to the first.
            for (int i = 0; i < 10; ++i) dl.TriangleFilled(centre, corner[i], corner[(i + 1) % 10], c);
            break;
        }
        default:
            dl.RectFilled(mn, mx, c);
            break;
    }
}

// A pie of `fill` turns from `origin` (0 bottom, 1 right, 2 top, 3 left), clipped to the box, so a
// quad fills like a sweeping hand over the rectangle.
void DrawRadial(Painter& dl, SpriteShape shape, Px mn, Px mx, float fill, int origin, bool clockwise, PackedColor c) {
    const Px centre{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
    const float w = mx.x - mn.x, h = mx.y - mn.y;
    // Half the diagonal lets the pie reach the corners of a quad: an 80 x 60 box needs radius 50.
    // The clip below trims the excess.
    const float radius = shape == SpriteShape::Circle ? std::min(w, h) * 0.5f : std::sqrt(w * w + h * h) * 0.5f;
    // Draw space has y down, so growing angles turn clockwise on screen.
    const float starts[4] = {Mathf::PI * 0.5f, 0.0f, -Mathf::PI * 0.5f, Mathf::PI};
    const float a0 = starts[Mathf::Clamp(origin, 0, 3)];
    const float sweep = 2.0f * Mathf::PI * fill * (clockwise ? 1.0f : -1.0f);
    // No wedge spans more than a quarter turn. A fill of 0.6 sweeps 216 degrees, and 216 / 90
    // rounds up to 3 wedges of 72 degrees.
    const int chunks = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (Mathf::PI * 0.5f))));
    dl.PushClip(mn, mx);
    for (int i = 0; i < chunks; ++i) {
        const float b0 = a0 + sweep * static_cast<float>(i) / static_cast<float>(chunks);
        const float b1 = a0 + sweep * static_cast<float>(i + 1) / static_cast<float>(chunks);
        // A counter-clockwise sweep is negative, so the two angles are put in ascending order.
        dl.Wedge(centre, radius, std::min(b0, b1), std::max(b0, b1), c);
    }
    dl.PopClip();
}

void DrawImage(Painter& dl, const Image& img, const Rect& screen, const Mapper& m, const Color& color,
               const Vector2& offset) {
    const Sprite* sprite = img.sprite.get();
    Rect r{screen.x + offset.x, screen.y + offset.y, screen.width, screen.height};
    if (img.preserveAspect && sprite) {
        const Vector2 ws = sprite->worldSize();
        if (ws.x > 0.0f && ws.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float aspect = ws.x / ws.y;
            // Shrinks the side that is too long and centres the result. A square sprite in a 200 x
            // 100 rectangle gets width 100 and moves right by 50.
            if (r.width / r.height > aspect) {
                const float nw = r.height * aspect;
                r.x += (r.width - nw) * 0.5f;
                r.width = nw;
            } else {
                const float nh = r.width / aspect;
                r.y += (r.height - nh) * 0.5f;
                r.height = nh;
            }
        }
    }
    const SpriteShape shape = sprite ? sprite->shape : SpriteShape::Quad;
    const PackedColor c = ToU32(color);
    Px mn, mx;
    m.Box(r, mn, mx);
    if (const Texture* texture = sprite ? sprite->texture.get() : nullptr) {
        // The texture's rows run bottom-up, the draw list's top-down.
        const auto id = static_cast<std::uintptr_t>(texture->handle());
        if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Horizontal) {
            const float fill = Mathf::Clamp01(img.fillAmount);
            // Box and texture coordinates are cut by the same share, so the picture is cropped and
            // not squeezed. With origin 1 and fill 0.25, the right quarter is drawn with u from
            // 0.75 to 1.
            const float x = img.fillOrigin == 1 ? mx.x - (mx.x - mn.x) * fill : mn.x;
            const float u0 = img.fillOrigin == 1 ? 1.0f - fill : 0.0f;
            dl.Image(id, Px{x, mn.y}, Px{x + (mx.x - mn.x) * fill, mx.y}, Px{u0, 1}, Px{u0 + fill, 0}, c);
        } else {
            dl.Image(id, mn, mx, Px{0, 1}, Px{1, 0}, c);
        }
        return;
    }
    if (img.type != ImageType::Filled) {
        DrawShape(dl, shape, mn, mx, c);
        return;
    }
    const float fill = std::isfinite(img.fillAmount) ? Mathf::Clamp01(img.fillAmount) : 0.0f;
    if (fill <= 0.0f) return;
    if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (img.fillMethod == FillMethod::Horizontal) {
            // Works in layout space, where y points up: origin 1 fills from the right or from the
            // top, other values from the left or bottom.
            part.width *= fill;
            if (img.fillOrigin == 1) part.x = r.x + r.width - part.width;
        } else {
            part.height *= fill;
            if (img.fillOrigin == 1) part.y = r.y + r.height - part.height;
        }
        Px pmn, pmx;
        m.Box(part, pmn, pmx);
        // The full shape is drawn through a clip of the filled part, so a half-filled circle shows
        // half a circle and not a smaller one.
        dl.PushClip(pmn, pmx);
        DrawShape(dl, shape, mn, mx, c);
        dl.PopClip();
        return;
    }
    DrawRadial(dl, shape, mn, mx, fill, img.fillOrigin, img.fillClockwise, c);
}

void DrawGraphic(Painter& dl, const detail::DrawnGraphic& d, const Mapper& m) {
    const Graphic& g = *d.graphic;
    auto* rt = g.rectTransform();
    // A 50-unit-high element covering 100 screen pixels gives 2. The canvas factor steps in when
    // the height is zero or there is no RectTransform.
    const Rect local = rt ? rt->rect() : Rect{};
    // Screen pixels per canvas unit, which also covers world-space canvases and scaled objects.
    const float ppu = local.height > 0.0f ? d.screen.height / local.height : d.canvas->scaleFactor();
    Color color = g.drawColor();
    color.a *= d.group.alpha;
    // A transparent graphic with a Shadow carries on, because an effect without useGraphicAlpha
    // keeps its own alpha.
    if (color.a <= 0.0f && g.GetComponents<Shadow>().empty()) return;

    if (auto* model = dynamic_cast<const ModelImage*>(&g)) {
        // The faces bring their own colours, of which only the alpha is scaled, by the group.
        for (const ModelImage::Face& f : model->Faces(d.screen)) {
            Color c = f.color;
            c.a *= d.group.alpha;
            dl.TriangleFilled(m.Point(f.a.x, f.a.y), m.Point(f.b.x, f.b.y), m.Point(f.c.x, f.c.y), ToU32(c));
        }
        return;
    }
    auto* image = dynamic_cast<const Image*>(&g);
    auto* text = dynamic_cast<const Text*>(&g);
    float size = 0.0f;
    if (text) {
        Px mn, mx;
        m.Box(d.screen, mn, mx);
        // Computed once, ahead of the effects, so shadow copies and the text itself have the same
        // size.
        size = detail::TextPixelSize(*text, ppu * m.sy, mx.x - mn.x, mx.y - mn.y);
    }
    // Shared by the effects and the final pass; the offset is in screen pixels with y up.
    auto draw = [&](const Color& c, const Vector2& offset) {
        if (image) {
            Color ic = c;
            // The sprite's tint multiplies whatever colour is passed in, including a shadow's.
            if (const Sprite* s = image->sprite.get()) ic = ic * s->color;
            DrawImage(dl, *image, d.screen, m, ic, offset);
        } else if (text) {
            const Rect r{d.screen.x + offset.x, d.screen.y + offset.y, d.screen.width, d.screen.height};
            Px mn, mx;
            m.Box(r, mn, mx);
            DrawText(dl, mn, mx, text->text, size, text->alignment, c, detail::IsBold(text->fontStyle), true);
        }
    };
    // Effects are drawn before the graphic so that they lie beneath it.
    for (Shadow* s : g.GetComponents<Shadow>()) {
        if (!s->enabled()) continue;
        Color ec = s->effectColor;
        if (s->useGraphicAlpha) ec.a *= color.a;
        const Vector2 dist = s->effectDistance * ppu;
        // Outlines come through the Shadow query too, so the type is tested here. An outline draws
        // four diagonal copies: a scaled distance of (2, 2) gives offsets of plus and minus 2 on
        // both axes.
        if (dynamic_cast<Outline*>(s)) {
            for (float sx : {1.0f, -1.0f})
                for (float sy : {1.0f, -1.0f}) draw(ec, {dist.x * sx, dist.y * sy});
        } else {
            draw(ec, dist);
        }
    }
    draw(color, {0.0f, 0.0f});
}

void DrawOpenList(Painter& dl, const Dropdown& d, const Mapper& m) {
    const float size = detail::DropdownItemTextSize(d) * m.sy;
    for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
        const Rect r = d.itemScreenRect(i);
        Px mn, mx;
        m.Box(r, mn, mx);
        dl.RectFilled(mn, mx, ToU32(d.ItemColor(i == d.value())));
        dl.Rect(mn, mx, ToU32(d.ItemTextColor() * Color(1, 1, 1, 0.35f)));
        // Only the left edge is padded, and wrapping is off so that each option stays on one line.
        DrawText(dl, Px{mn.x + Dropdown::kItemPadding * m.sx, mn.y}, mx, d.options[static_cast<std::size_t>(i)], size,
                 TextAnchor::MiddleLeft, d.ItemTextColor(), false, false);
    }
}

void DrawGUIItem(Painter& dl, const GUIItem& item, const Mapper& m) {
    // GUI rectangles already have y pointing down, so they are scaled without the Mapper's flip.
    const Px mn{item.rect.x * m.sx, item.rect.y * m.sy};
    const Px mx{(item.rect.x + item.rect.width) * m.sx, (item.rect.y + item.rect.height) * m.sy};
    Color text = item.color, back = item.background;
    // Disabled items are drawn at half their alpha, text and background alike.
    if (!item.enabled) text.a *= 0.5f, back.a *= 0.5f;
    if (item.kind != GUIItem::Kind::Label && back.a > 0.0f) dl.RectFilled(mn, mx, ToU32(back), 3.0f);
    const float pad = item.kind == GUIItem::Kind::Label ? 0.0f : 4.0f;
    DrawText(dl, Px{mn.x + pad, mn.y + pad}, Px{mx.x - pad, mx.y - pad}, item.text,
             static_cast<float>(item.style.resolvedFontSize()) * m.sy, item.style.alignment, text,
             detail::IsBold(item.style.fontStyle), item.style.wordWrap);
}

}  // namespace

Vector2 MeasureText(std::string_view text, float fontSize, bool bold) {
    // The end pointer is passed explicitly because a string_view need not be null-terminated.
    const Px s = detail::TextSize(detail::FontFor(fontSize, bold), fontSize, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void BuildDrawLists(int width, int height) {
    // Negative sizes become 0, and the frame time is held at 0.0001 seconds or more, so a paused
    // or first frame never passes zero.
    detail::BeginFrame(static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0)),
                       std::max(Time::unscaledDeltaTime, 1e-4f));

    Mapper m;
    // A screen size of 0 falls back to a scale of 1, avoiding a division by zero.
    m.sx = Screen::width > 0 ? static_cast<float>(width) / static_cast<float>(Screen::width) : 1.0f;
    m.sy = Screen::height > 0 ? static_cast<float>(height) / static_cast<float>(Screen::height) : 1.0f;
    m.screenH = static_cast<float>(Screen::height);

    // Has to precede CollectGraphics, so that whatever Refresh changes on the graphics shows in
    // this frame.
    for (Selectable* s : Selectable::allSelectables()) s->Refresh();
    Painter back = detail::BackgroundPainter();
    for (const detail::DrawnGraphic& d : detail::CollectGraphics()) DrawGraphic(back, d, m);
    // A second pass after all graphics keeps an open list above every canvas, whatever the sorting
    // order of its own.
    for (Selectable* s : Selectable::allSelectables())
        if (auto* d = dynamic_cast<Dropdown*>(s); d && d->isExpanded()) DrawOpenList(back, *d, m);

    Painter front = detail::ForegroundPainter();
    for (const GUIItem& item : GUI::items()) DrawGUIItem(front, item, m);

    detail::EndFrame();
}

}  // namespace engine::ui
