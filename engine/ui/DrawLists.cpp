#include "engine/ui/DrawLists.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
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
#include "engine/ui/Fonts.h"
#include "engine/ui/GUI.h"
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

ImU32 ToU32(const Color& c) {
    auto ch = [](float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(ch(c.r), ch(c.g), ch(c.b), ch(c.a)));
}

// Layout space (Screen pixels, bottom-left origin) to draw space (drawable pixels, top-left origin).
struct Mapper {
    float sx = 1.0f, sy = 1.0f, screenH = 0.0f;
    ImVec2 Point(float x, float y) const { return {x * sx, (screenH - y) * sy}; }
    // A bottom-left rectangle as top-left min and max.
    void Box(const Rect& r, ImVec2& mn, ImVec2& mx) const {
        mn = Point(r.x, r.y + r.height);
        mx = Point(r.x + r.width, r.y);
    }
};

// Draws text inside a top-left box with an alignment, in the bold face when `bold`.
void DrawText(ImDrawList* dl, const ImVec2& mn, const ImVec2& mx, const std::string& text, float size, TextAnchor align,
              const Color& color, bool bold, bool wrap) {
    if (text.empty() || size <= 0.0f || color.a <= 0.0f) return;
    const detail::TextLayout layout = detail::LayOut(text, size, bold, align, mn.x, mn.y, mx.x, mx.y, wrap);
    ImFont* font = detail::FontFor(size, bold);
    const ImU32 c = ToU32(color);
    for (const detail::LaidLine& l : layout.lines) dl->AddText(font, size, ImVec2(l.x, l.y), c, l.begin, l.end);
}

void DrawShape(ImDrawList* dl, SpriteShape shape, const ImVec2& mn, const ImVec2& mx, ImU32 c) {
    switch (shape) {
        case SpriteShape::Quad:
            dl->AddRectFilled(mn, mx, c);
            break;
        case SpriteShape::Circle:
            dl->AddCircleFilled(ImVec2((mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f),
                                std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f, c);
            break;
        case SpriteShape::Arrow:
            dl->AddTriangleFilled(mn, ImVec2(mx.x, (mn.y + mx.y) * 0.5f), ImVec2(mn.x, mx.y), c);
            break;
        case SpriteShape::Bar: {
            dl->AddRectFilled(mn, mx, c);
            const ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
            dl->AddRect(mn, mx, ImGui::ColorConvertFloat4ToU32(ImVec4(v.x * 0.25f, v.y * 0.25f, v.z * 0.25f, v.w)));
            break;
        }
        case SpriteShape::ArrowLeft:
            dl->AddTriangleFilled(ImVec2(mx.x, mn.y), ImVec2(mx.x, mx.y), ImVec2(mn.x, (mn.y + mx.y) * 0.5f), c);
            break;
        case SpriteShape::ArrowUp:  // draw space has y down: the tip is at mn.y
            dl->AddTriangleFilled(ImVec2((mn.x + mx.x) * 0.5f, mn.y), ImVec2(mx.x, mx.y), ImVec2(mn.x, mx.y), c);
            break;
        case SpriteShape::ArrowDown:
            dl->AddTriangleFilled(ImVec2(mn.x, mn.y), ImVec2(mx.x, mn.y), ImVec2((mn.x + mx.x) * 0.5f, mx.y), c);
            break;
        case SpriteShape::Star: {
            // Five points on the box's inscribed circle, the inner corners at 0.4 of its radius, one point up.
            const ImVec2 centre((mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f);
            const float outer = std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f, inner = outer * 0.4f;
            ImVec2 corner[10];
            for (int i = 0; i < 10; ++i) {
                const float a = -Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
                const float r = i % 2 ? inner : outer;
                corner[i] = ImVec2(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
            }
            for (int i = 0; i < 10; ++i) dl->AddTriangleFilled(centre, corner[i], corner[(i + 1) % 10], c);
            break;
        }
        default:
            dl->AddRectFilled(mn, mx, c);
            break;
    }
}

// A pie of `fill` turns from `origin` (0 bottom, 1 right, 2 top, 3 left), clipped to the box, so a
// quad fills like a sweeping hand over the rectangle.
void DrawRadial(ImDrawList* dl, SpriteShape shape, const ImVec2& mn, const ImVec2& mx, float fill, int origin,
                bool clockwise, ImU32 c) {
    const ImVec2 centre((mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f);
    const float w = mx.x - mn.x, h = mx.y - mn.y;
    const float radius = shape == SpriteShape::Circle ? std::min(w, h) * 0.5f : std::sqrt(w * w + h * h) * 0.5f;
    // Draw space has y down, so growing angles turn clockwise on screen.
    const float starts[4] = {Mathf::PI * 0.5f, 0.0f, -Mathf::PI * 0.5f, Mathf::PI};
    const float a0 = starts[Mathf::Clamp(origin, 0, 3)];
    const float sweep = 2.0f * Mathf::PI * fill * (clockwise ? 1.0f : -1.0f);
    const int chunks = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (Mathf::PI * 0.5f))));
    dl->PushClipRect(mn, mx, true);
    for (int i = 0; i < chunks; ++i) {
        const float b0 = a0 + sweep * static_cast<float>(i) / static_cast<float>(chunks);
        const float b1 = a0 + sweep * static_cast<float>(i + 1) / static_cast<float>(chunks);
        dl->PathLineTo(centre);
        dl->PathArcTo(centre, radius, std::min(b0, b1), std::max(b0, b1), 12);
        dl->PathFillConvex(c);
    }
    dl->PopClipRect();
}

void DrawImage(ImDrawList* dl, const Image& img, const Rect& screen, const Mapper& m, const Color& color,
               const Vector2& offset) {
    const Sprite* sprite = img.sprite.get();
    Rect r{screen.x + offset.x, screen.y + offset.y, screen.width, screen.height};
    if (img.preserveAspect && sprite) {
        const Vector2 ws = sprite->worldSize();
        if (ws.x > 0.0f && ws.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float aspect = ws.x / ws.y;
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
    const ImU32 c = ToU32(color);
    ImVec2 mn, mx;
    m.Box(r, mn, mx);
    if (const Texture* texture = sprite ? sprite->texture.get() : nullptr) {
        // The texture's rows run bottom-up, the draw list's top-down.
        const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture->handle()));
        if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Horizontal) {
            const float fill = Mathf::Clamp01(img.fillAmount);
            const float x = img.fillOrigin == 1 ? mx.x - (mx.x - mn.x) * fill : mn.x;
            const float u0 = img.fillOrigin == 1 ? 1.0f - fill : 0.0f;
            dl->AddImage(id, ImVec2(x, mn.y), ImVec2(x + (mx.x - mn.x) * fill, mx.y), ImVec2(u0, 1),
                         ImVec2(u0 + fill, 0), c);
        } else {
            dl->AddImage(id, mn, mx, ImVec2(0, 1), ImVec2(1, 0), c);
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
            part.width *= fill;
            if (img.fillOrigin == 1) part.x = r.x + r.width - part.width;
        } else {
            part.height *= fill;
            if (img.fillOrigin == 1) part.y = r.y + r.height - part.height;
        }
        ImVec2 pmn, pmx;
        m.Box(part, pmn, pmx);
        dl->PushClipRect(pmn, pmx, true);
        DrawShape(dl, shape, mn, mx, c);
        dl->PopClipRect();
        return;
    }
    DrawRadial(dl, shape, mn, mx, fill, img.fillOrigin, img.fillClockwise, c);
}

void DrawGraphic(ImDrawList* dl, const detail::DrawnGraphic& d, const Mapper& m) {
    const Graphic& g = *d.graphic;
    auto* rt = g.rectTransform();
    const Rect local = rt ? rt->rect() : Rect{};
    // Screen pixels per canvas unit, which also covers world-space canvases and scaled objects.
    const float ppu = local.height > 0.0f ? d.screen.height / local.height : d.canvas->scaleFactor();
    Color color = g.drawColor();
    color.a *= d.group.alpha;
    if (color.a <= 0.0f && g.GetComponents<Shadow>().empty()) return;

    if (auto* model = dynamic_cast<const ModelImage*>(&g)) {
        for (const ModelImage::Face& f : model->Faces(d.screen)) {
            Color c = f.color;
            c.a *= d.group.alpha;
            dl->AddTriangleFilled(m.Point(f.a.x, f.a.y), m.Point(f.b.x, f.b.y), m.Point(f.c.x, f.c.y), ToU32(c));
        }
        return;
    }
    auto* image = dynamic_cast<const Image*>(&g);
    auto* text = dynamic_cast<const Text*>(&g);
    float size = 0.0f;
    if (text) {
        ImVec2 mn, mx;
        m.Box(d.screen, mn, mx);
        size = detail::TextPixelSize(*text, ppu * m.sy, mx.x - mn.x, mx.y - mn.y);
    }
    auto draw = [&](const Color& c, const Vector2& offset) {
        if (image) {
            Color ic = c;
            if (const Sprite* s = image->sprite.get()) ic = ic * s->color;
            DrawImage(dl, *image, d.screen, m, ic, offset);
        } else if (text) {
            const Rect r{d.screen.x + offset.x, d.screen.y + offset.y, d.screen.width, d.screen.height};
            ImVec2 mn, mx;
            m.Box(r, mn, mx);
            DrawText(dl, mn, mx, text->text, size, text->alignment, c, detail::IsBold(text->fontStyle), true);
        }
    };
    for (Shadow* s : g.GetComponents<Shadow>()) {
        if (!s->enabled()) continue;
        Color ec = s->effectColor;
        if (s->useGraphicAlpha) ec.a *= color.a;
        const Vector2 dist = s->effectDistance * ppu;
        if (dynamic_cast<Outline*>(s)) {
            for (float sx : {1.0f, -1.0f})
                for (float sy : {1.0f, -1.0f}) draw(ec, {dist.x * sx, dist.y * sy});
        } else {
            draw(ec, dist);
        }
    }
    draw(color, {0.0f, 0.0f});
}

void DrawOpenList(ImDrawList* dl, const Dropdown& d, const Mapper& m) {
    const float size = detail::DropdownItemTextSize(d) * m.sy;
    for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
        const Rect r = d.itemScreenRect(i);
        ImVec2 mn, mx;
        m.Box(r, mn, mx);
        dl->AddRectFilled(mn, mx, ToU32(d.ItemColor(i == d.value())));
        dl->AddRect(mn, mx, ToU32(d.ItemTextColor() * Color(1, 1, 1, 0.35f)));
        DrawText(dl, ImVec2(mn.x + Dropdown::kItemPadding * m.sx, mn.y), mx, d.options[static_cast<std::size_t>(i)],
                 size, TextAnchor::MiddleLeft, d.ItemTextColor(), false, false);
    }
}

void DrawGUIItem(ImDrawList* dl, const GUIItem& item, const Mapper& m) {
    const ImVec2 mn(item.rect.x * m.sx, item.rect.y * m.sy);
    const ImVec2 mx((item.rect.x + item.rect.width) * m.sx, (item.rect.y + item.rect.height) * m.sy);
    Color text = item.color, back = item.background;
    if (!item.enabled) text.a *= 0.5f, back.a *= 0.5f;
    if (item.kind != GUIItem::Kind::Label && back.a > 0.0f) dl->AddRectFilled(mn, mx, ToU32(back), 3.0f);
    const float pad = item.kind == GUIItem::Kind::Label ? 0.0f : 4.0f;
    DrawText(dl, ImVec2(mn.x + pad, mn.y + pad), ImVec2(mx.x - pad, mx.y - pad), item.text,
             static_cast<float>(item.style.resolvedFontSize()) * m.sy, item.style.alignment, text,
             detail::IsBold(item.style.fontStyle), item.style.wordWrap);
}

}  // namespace

Vector2 MeasureText(std::string_view text, float fontSize, bool bold) {
    const ImVec2 s =
        detail::FontFor(fontSize, bold)->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void BuildDrawLists(int width, int height) {
    detail::UseContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0)));
    io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);
    ImGui::NewFrame();

    Mapper m;
    m.sx = Screen::width > 0 ? static_cast<float>(width) / static_cast<float>(Screen::width) : 1.0f;
    m.sy = Screen::height > 0 ? static_cast<float>(height) / static_cast<float>(Screen::height) : 1.0f;
    m.screenH = static_cast<float>(Screen::height);

    for (Selectable* s : Selectable::allSelectables()) s->Refresh();
    ImDrawList* back = ImGui::GetBackgroundDrawList();
    for (const detail::DrawnGraphic& d : detail::CollectGraphics()) DrawGraphic(back, d, m);
    for (Selectable* s : Selectable::allSelectables())
        if (auto* d = dynamic_cast<Dropdown*>(s); d && d->isExpanded()) DrawOpenList(back, *d, m);

    ImDrawList* front = ImGui::GetForegroundDrawList();
    for (const GUIItem& item : GUI::items()) DrawGUIItem(front, item, m);

    ImGui::Render();
}

}  // namespace engine::ui
