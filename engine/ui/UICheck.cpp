/*
 * Measures the texts of canvases, drop-down lists and immediate-mode GUI items, and returns what
 * is hard to read as findings. CheckCanvases builds a Checker, whose constructor gathers the
 * objects, rest tints and canvas ranks shared by the states it tests. Run calls CheckState for the
 * scene as it stands and, if asked, for inactive objects that reveal text. In each state Collect
 * and Walk fill _elements in draw order, so CheckText finds what lies behind a text before its
 * index and what covers it after. CheckGui works apart from this, on the GUI's own item list.
 */
#include "engine/ui/UICheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImGuiBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

namespace {

// A colour without alpha: the opaque result once layers have been blended.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Blends `top` at `alpha` over an opaque colour: white at 0.25 over black gives 0.25 in each
// channel. Only alpha is clamped here; channels above 1 are cut later, in Hex and
// RelativeLuminance.
Rgb Over(const Color& top, float alpha, const Rgb& under) {
    const float a = Mathf::Clamp01(alpha);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a)};
}

float Contrast(const Rgb& a, const Rgb& b) { return ContrastRatio(a.r, a.g, a.b, b.r, b.g, b.b); }

std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// Each channel is clamped, then rounded to 0..255, so 0.5 becomes 128 and prints as 80.
std::string Hex(const Rgb& c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}", ch(c.r), ch(c.g), ch(c.b));
}

// One thing a canvas draws, in screen pixels with the origin bottom-left.
struct Element {
    const GameObject* go = nullptr;
    const Graphic* graphic = nullptr;
    const Text* text = nullptr;
    Rect rect;              // an image's rectangle, a text's ink box
    Color color;            // as drawn, alpha included
    bool backdrop = false;  // covers its whole rectangle (counts as what is behind a text)
    // Null when the object and its ancestors are all active. CheckState compares it with the
    // state's object, so that a text is tested only in the state that reveals it.
    const GameObject* revealedBy = nullptr;
    bool unusableControl = false;  // part of a control that cannot be used now (dimmed on purpose)
    detail::TextLayout layout;     // texts: pixel lines (top-left origin)
    Rect box;                      // texts: their rectangle
};

bool Overlap(const Rect& a, const Rect& b, float& w, float& h) {
    w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 1.0f && h > 1.0f;
}

// Each edge has half a pixel of slack, so rounding does not stop a panel from containing a text of
// the same size.
bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f && outer.xMax() >= inner.xMax() - 0.5f &&
           outer.yMax() >= inner.yMax() - 0.5f;
}

// The size test on `a` keeps two empty rectangles at the same place from passing as alternatives
// of each other.
bool SameRect(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) <= 1 && std::fabs(a.y - b.y) <= 1 && std::fabs(a.width - b.width) <= 1 &&
           std::fabs(a.height - b.height) <= 1 && a.width > 0 && a.height > 0;
}

Rect RectOf(const GameObject* go) {
    const auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

// The nearest inactive object at or above `go`: what has to be shown for it to appear.
const GameObject* RevealedBy(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return t->gameObject();
    return nullptr;
}

// Tests the canvas component's own flag, not whether its object is active, so that a canvas which
// is itself hidden still counts for the hidden states.
bool UnderCanvas(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

// The tint a selectable gives its graphic at rest: normal, or disabled when it cannot be used.
std::unordered_map<const Graphic*, Color> RestTints(const std::vector<GameObject*>& objects) {
    std::unordered_map<const Graphic*, Color> tints;
    for (GameObject* go : objects)
        for (Selectable* s : go->GetComponents<Selectable>()) {
            if (!s->enabled() || s->transition != Transition::ColorTint) continue;
            const Graphic* g = s->targetGraphic.get();
            // A selectable with no target graphic tints the first graphic on its own object; with
            // neither there is nothing to record.
            if (!g) g = go->GetComponent<Graphic>();
            if (!g) continue;
            const Color c = s->IsInteractable() ? s->colors.normalColor : s->colors.disabledColor;
            // Keyed by graphic, so when two selectables share one, the later in object order wins.
            tints[g] = c * s->colors.colorMultiplier;
        }
    return tints;
}

class Checker {
public:
    Checker(const UICheckOptions& o) : _o(o) {
        for (const auto& up : World::Get().objects().objects()) {
            GameObject* go = up.get();
            if (!go || go->isPendingDestroy()) continue;
            _all.push_back(go);
            if (!go->transform()->parent()) _roots.push_back(go);
        }
        _tints = RestTints(_all);
        const auto active = Canvas::RootCanvases();
        // The position in RootCanvases settles the order of canvases with equal sortingOrder in
        // Collect. A canvas that is not listed there gets no rank.
        for (std::size_t i = 0; i < active.size(); ++i) _rank[active[i]] = static_cast<int>(i);
    }

    std::vector<UIFinding> Run() {
        CheckState(nullptr);
        // Each inactive object gets a state of its own, but only when something would become
        // readable by showing it; the others would repeat work without a text to test.
        for (GameObject* go : _all)
            if (_o.hiddenStates && !go->activeSelf() && UnderCanvas(go) && RevealsText(go)) CheckState(go);
        CheckGui();
        return std::move(_findings);
    }

private:
    // Counts only objects whose nearest inactive ancestor is `shown`. A text below a second
    // inactive object belongs to that object's state. An enabled drop-down counts without a text,
    // because its options are checked as well.
    bool RevealsText(const GameObject* shown) const {
        for (GameObject* go : _all) {
            if (RevealedBy(go) != shown) continue;
            for (const Graphic* g : go->GetComponents<Graphic>())
                if (auto* t = dynamic_cast<const Text*>(g); t && t->enabled() && !t->text.empty()) return true;
            if (auto* d = go->GetComponent<Dropdown>(); d && d->enabled()) return true;
        }
        return false;
    }

    // Tests one state: null stands for the scene as it is, otherwise `shown` is treated as active.
    // _forced and _hidden must be complete before Collect runs, since Shown reads both.
    void CheckState(const GameObject* shown) {
        _state = shown ? "with " + PathOf(shown) + " shown" : "as loaded";
        _forced.clear();
        _hidden.clear();
        // Climbs to the root, because an object only appears once its inactive ancestors are shown
        // too. Active ancestors need no entry.
        for (const Transform* t = shown ? shown->transform() : nullptr; t; t = t->parent()) {
            const GameObject* a = t->gameObject();
            if (a->activeSelf()) continue;
            _forced.insert(a);
            // The alternatives it replaces: active siblings on the same rectangle (not whole canvases).
            const Transform* parent = a->transform()->parent();
            if (!parent || a->GetComponent<Canvas>()) continue;
            const Rect mine = RectOf(a);
            for (const Transform* sibling : parent->children()) {
                const GameObject* s = sibling->gameObject();
                // With tab page A active and page B inactive on the same rectangle, showing B puts
                // A here. Otherwise A's graphics would be reported as covering B's texts, or the
                // reverse.
                if (s != a && s->activeSelf() && SameRect(RectOf(s), mine)) _hidden.insert(s);
            }
        }
        _elements.clear();
        Collect();
        // Elements revealed by something else still take part as backdrops and covers; they are
        // just not tested themselves in this state.
        for (std::size_t i = 0; i < _elements.size(); ++i)
            if (_elements[i].text && _elements[i].revealedBy == shown) CheckText(i);
        for (const Dropdown* d : _dropdowns)
            if (RevealedBy(d->gameObject()) == shown) CheckDropdown(*d);
    }

    // Looks at this object alone, not its ancestors: Collect and Walk both go from parent to child
    // and stop at the first object that is not shown. _hidden wins over being active.
    bool Shown(const GameObject* go) const {
        return !go->isPendingDestroy() && (go->activeSelf() || _forced.count(go)) && !_hidden.count(go);
    }

    // Lists the canvases to draw, sorts them back to front, then walks each one so that _elements
    // ends up in draw order.
    void Collect() {
        struct Root {
            const Canvas* canvas;
            int order, rank, seq;
        };
        std::vector<Root> canvases;
        int seq = 0;
        // Root canvases of what is shown; canvases that start shown only now draw after the active ones
        // of their order, as enabling them then would.
        std::vector<std::pair<const GameObject*, bool>> stack;
        // Pushed in reverse so that they are popped in their own order, as the children are below.
        // `seq` then follows the hierarchy from the top and breaks the last ties.
        for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.emplace_back(*it, false);
        while (!stack.empty()) {
            auto [go, underCanvas] = stack.back();
            stack.pop_back();
            if (!Shown(go)) continue;
            bool here = underCanvas;
            // A canvas nested in another gets an entry only if it overrides sorting; otherwise
            // Walk draws it as part of the outer one.
            if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && (!underCanvas || c->overrideSorting)) {
                auto it = _rank.find(c);
                // The large rank puts a canvas missing from _rank behind all ranked ones of the
                // same sortingOrder, so it draws after them.
                canvases.push_back({c, c->sortingOrder, it != _rank.end() ? it->second : 1 << 20, seq++});
                here = true;
            }
            const auto& kids = go->transform()->children();
            for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.emplace_back((*k)->gameObject(), here);
        }
        std::stable_sort(canvases.begin(), canvases.end(), [](const Root& a, const Root& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.rank != b.rank) return a.rank < b.rank;
            return a.seq < b.seq;
        });
        _dropdowns.clear();
        for (const Root& r : canvases) {
            GroupState above;
            // The walk starts at the canvas itself, so the opacity of groups above it has to be
            // brought in. Starting from the parent keeps the canvas's own group from being applied
            // twice.
            if (const Transform* p = r.canvas->transform()->parent()) above = GroupStateOf(p->gameObject());
            Walk(r.canvas->gameObject(), r.canvas, above.alpha);
        }
    }

    // Adds an object's own graphics before those of its children, which are drawn over them.
    // `alpha` and `unusable` are passed by value, so a change reaches the objects below but not
    // the siblings.
    void Walk(const GameObject* go, const Canvas* canvas, float alpha, bool unusable = false) {
        if (!Shown(go)) return;
        // Such a canvas has its own entry in Collect; going on here would add its graphics twice
        // and at the wrong depth.
        if (auto* c = go->GetComponent<Canvas>(); c && c != canvas && c->enabled() && c->overrideSorting) return;
        // With 0.5 from above and 0.8 here the result is 0.4, or 0.8 when parent groups are
        // ignored.
        if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
            alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
        if (auto* d = go->GetComponent<Dropdown>(); d && d->enabled()) _dropdowns.push_back(d);
        for (const Selectable* sel : go->GetComponents<Selectable>())
            if (sel->enabled()) unusable = !sel->IsInteractable();
        for (const Graphic* g : go->GetComponents<Graphic>()) {
            const auto* rt = go->GetComponent<RectTransform>();
            if (!g->enabled() || !rt) continue;
            Element e;
            e.go = go;
            e.graphic = g;
            e.revealedBy = RevealedBy(go);
            e.unusableControl = unusable;
            const auto tint = _tints.find(g);
            // The rest tint takes the place of the graphic's current one, so a control that is
            // hovered or pressed during the check is still judged at its normal or disabled
            // colour.
            e.color = g->color * (tint != _tints.end() ? tint->second : g->tint());
            e.color.a *= g->fadeAlpha() * alpha;
            const Rect screen = rt->screenRect();
            if (auto* t = dynamic_cast<const Text*>(g)) {
                if (t->text.empty()) continue;
                e.text = t;
                e.box = screen;
                const Rect local = rt->rect();
                // Pixels per local unit: a rectangle 50 units high that spans 100 pixels gives 2.
                // A zero height would divide by zero, so the canvas scale is used then.
                const float ppu = local.height > 0.0f ? screen.height / local.height : canvas->scaleFactor();
                const float h = static_cast<float>(Screen::height);
                const float size = detail::TextPixelSize(*t, ppu, screen.width, screen.height);
                // LayOut counts y down from the top, screen rectangles up from the bottom. On a
                // screen 1080 high, a box from y 100 to 140 is passed as 940 to 980, and the ink
                // box is turned back the same way below.
                e.layout = detail::LayOut(t->text, size, detail::IsBold(t->fontStyle), t->alignment, screen.x,
                                          h - screen.yMax(), screen.xMax(), h - screen.y, true);
                e.rect = {e.layout.inkX0, h - e.layout.inkY1, e.layout.inkX1 - e.layout.inkX0,
                          e.layout.inkY1 - e.layout.inkY0};
            } else if (auto* img = dynamic_cast<const Image*>(g)) {
                e.rect = screen;
                const Sprite* sprite = img->sprite.get();
                if (sprite) {
                    e.color = e.color * sprite->color;
                    if (const Texture* tex = sprite->texture.get()) {
                        const Color avg = tex->averageColor();
                        // Divides the average colour by its average alpha, which then enters once,
                        // as alpha: red 0.3 at alpha 0.5 becomes red 0.6 at 0.5. The floor of 1e-3
                        // avoids dividing by zero for an empty texture.
                        e.color = e.color * Color(avg.r / std::max(avg.a, 1e-3f), avg.g / std::max(avg.a, 1e-3f),
                                                  avg.b / std::max(avg.a, 1e-3f), avg.a);
                    }
                }
                const SpriteShape shape = sprite ? sprite->shape : SpriteShape::Quad;
                const bool plain =
                    (shape == SpriteShape::Quad || shape == SpriteShape::Bar) && !(sprite && sprite->texture);
                // Only a flat quad or bar that fills its rectangle may hide a text or serve as its
                // background. Other images can still be reported as covering one.
                e.backdrop = plain && !img->preserveAspect;
                // A partial fill draws only part of the rectangle: 200 pixels at 0.25 leave the
                // left 50, and a vertical fill keeps the bottom. Other fill methods do not leave a
                // rectangle, so they cannot be a backdrop.
                if (img->type == ImageType::Filled) {
                    const float fill = Mathf::Clamp01(img->fillAmount);
                    if (img->fillMethod == FillMethod::Horizontal)
                        e.rect.width *= fill;
                    else if (img->fillMethod == FillMethod::Vertical)
                        e.rect.height *= fill;
                    else
                        e.backdrop = false;
                }
            } else {
                // Graphics that are neither text nor image are left out, so they neither cover a
                // text nor lie behind one.
                continue;
            }
            _elements.push_back(std::move(e));
        }
        for (const Transform* child : go->transform()->children()) Walk(child->gameObject(), canvas, alpha, unusable);
    }

    void Add(const Element& e, std::string problem, float figure) {
        _findings.push_back({_state, PathOf(e.go), std::move(problem), figure, e.text ? e.text->text : ""});
    }

    // The worst contrast of `fg` (alpha `a`) with an optional rim over what lies under `points`.
    float WorstContrast(const std::vector<Vector2>& points, std::size_t below, const Color& fg, const Color* rim,
                        Rgb& worstBack) const {
        float worst = std::numeric_limits<float>::max();
        for (const Vector2& p : points)
            for (const Rgb scene : {Rgb{0, 0, 0}, Rgb{1, 1, 1}}) {
                Rgb back = scene;
                // Paints the backdrops under this point from back to front, as they are drawn;
                // `below` is the text's own index.
                for (std::size_t i = 0; i < below; ++i) {
                    const Element& l = _elements[i];
                    if (!l.backdrop || !l.rect.Contains(p)) continue;
                    back = Over(l.color, l.color.a, back);
                }
                const Rgb text = Over(fg, fg.a, back);
                float c = Contrast(text, back);
                // The rim helps but never hurts, since the better ratio counts. White text over a
                // white scene has 1 : 1, but with an opaque black rim it reaches 21 : 1.
                if (rim) c = std::max(c, Contrast(text, Over(*rim, rim->a, back)));
                if (c < worst) worst = c, worstBack = back;
            }
        return worst;
    }

    void CheckText(std::size_t index) {
        const Element& e = _elements[index];
        const Text& t = *e.text;
        // Written as a negated comparison so that a NaN alpha is skipped along with zero and
        // below.
        if (!(e.color.a > 0.0f)) return;
        const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
        // Hidden on purpose under something drawn later?
        for (std::size_t j = index + 1; j < _elements.size(); ++j) {
            const Element& l = _elements[j];
            // Has to come before the covering test, which would otherwise report each text under
            // an open panel.
            if (!l.text && l.color.a >= 0.5f && Contains(l.rect, e.rect) && l.backdrop) return;
        }
        const float overX = e.layout.widest() - e.box.width, overY = e.layout.height() - e.box.height;
        if (overX > _o.tolerance || overY > _o.tolerance)
            Add(e,
                fmt::format("does not fit its rectangle: the text needs {:.0f} x {:.0f} px at {:.0f} px, the rectangle "
                            "is {:.0f} x {:.0f} px",
                            e.layout.widest(), e.layout.height(), e.layout.size, e.box.width, e.box.height),
                std::max(overX, overY));
        // Uses the ink box, so a rectangle that reaches past the screen edge is fine while its
        // glyphs stay on screen.
        if (e.rect.x < -_o.tolerance || e.rect.y < -_o.tolerance || e.rect.xMax() > w + _o.tolerance ||
            e.rect.yMax() > h + _o.tolerance)
            Add(e, "runs off the screen", 0.0f);
        // Trimmed by a pixel on each side; with the extra pixel Overlap asks for, neighbours that
        // merely touch are not reported.
        const Rect glyphs{e.rect.x + 1, e.rect.y + 1, e.rect.width - 2, e.rect.height - 2};
        for (std::size_t j = index + 1; j < _elements.size(); ++j) {
            const Element& l = _elements[j];
            float ow = 0, oh = 0;
            // Nearly invisible graphics are ignored. Later texts count too, by their ink boxes,
            // and each cover gives a finding of its own.
            if (l.color.a > 0.1f && Overlap(glyphs, l.rect, ow, oh))
                Add(e, fmt::format("is covered by {} ({:.0f} x {:.0f} px of its glyphs)", PathOf(l.go), ow, oh),
                    std::min(ow, oh));
        }
        // Dimmed on purpose (a control that cannot be used now, a text at half opacity or less): such text
        // is meant to recede.
        if (e.unusableControl || e.color.a <= 0.5f) return;
        Color rim;
        bool haveRim = false;
        for (const Shadow* s : t.GetComponents<Shadow>()) {
            if (!s->enabled()) continue;
            Color c = s->effectColor;
            // An effect at 0.8 on a text at 0.6 comes to 0.48, below the half opacity a rim needs.
            // Of several that qualify, the most opaque is kept.
            if (s->useGraphicAlpha) c.a *= e.color.a;
            if (c.a >= 0.5f && (!haveRim || c.a > rim.a)) rim = c, haveRim = true;
        }
        // Seven sample points: three heights in the middle column, and two in each side column,
        // where the centre height is left out. They are fractions of the ink box, so they stay
        // inside it.
        std::vector<Vector2> points;
        for (float fx : {0.5f, 0.15f, 0.85f})
            for (float fy : {0.5f, 0.3f, 0.7f})
                if (fx == 0.5f || fy != 0.5f)
                    points.emplace_back(e.rect.x + e.rect.width * fx, e.rect.y + e.rect.height * fy);
        Rgb back;
        const float c = WorstContrast(points, index, e.color, haveRim ? &rim : nullptr, back);
        if (c < _o.minContrast) {
            const Rgb fg{e.color.r, e.color.g, e.color.b};
            Add(e,
                fmt::format("contrast {:.2f} : 1 of {} (alpha {:.2f}) against {}{}", c, Hex(fg), e.color.a, Hex(back),
                            haveRim ? " with its rim" : ""),
                c);
        }
    }

    // Judges the list as if it were open, from the drop-down's own options, sizes and colours, so
    // the list need not be on screen.
    void CheckDropdown(const Dropdown& d) {
        const float itemHeight = RectOf(d.gameObject()).height;
        const float size = detail::DropdownItemTextSize(d);
        const Color text = d.ItemTextColor();
        const Rgb fg{text.r, text.g, text.b};
        for (std::size_t i = 0; i < d.options.size(); ++i) {
            const Rect item = d.itemScreenRect(static_cast<int>(i));
            // Laid out without wrapping, so widest() is the full length of the option and can
            // exceed the item.
            const detail::TextLayout l =
                detail::LayOut(d.options[i], size, false, TextAnchor::MiddleLeft, 0, 0, item.width, itemHeight, false);
            Element e;
            e.go = d.gameObject();
            e.rect = e.box = item;
            e.color = text;
            if (l.widest() > item.width - 2.0f * Dropdown::kItemPadding + _o.tolerance)
                Add(e,
                    fmt::format("option \"{}\" does not fit its item: {:.0f} px in {:.0f} px", d.options[i], l.widest(),
                                item.width - 2.0f * Dropdown::kItemPadding),
                    l.widest() - item.width);
        }
        // Chosen and other items have different backgrounds, so one may pass while the other
        // fails.
        for (bool chosen : {false, true}) {
            const Color bg = d.ItemColor(chosen);
            const float c = Contrast(fg, Rgb{bg.r, bg.g, bg.b});
            if (c < _o.minContrast) {
                Element e;
                e.go = d.gameObject();
                Add(e,
                    fmt::format("the {} items of its open list have contrast {:.2f} : 1 ({} on {})",
                                chosen ? "chosen" : "other", c, Hex(fg), Hex(Rgb{bg.r, bg.g, bg.b})),
                    c);
            }
        }
    }

    // Runs once, after the canvas states. Items are compared only with earlier items of the same
    // list, not with canvas graphics.
    void CheckGui() {
        _state = "as loaded";
        const std::vector<GUIItem>& items = GUI::items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const GUIItem& item = items[i];
            if (item.text.empty()) continue;
            // Labels use their whole rectangle; other kinds lose 4 pixels on each side, so a box
            // 100 wide has 92 for its text.
            const float pad = item.kind == GUIItem::Kind::Label ? 0.0f : 4.0f;
            const float size = static_cast<float>(item.style.resolvedFontSize());
            const detail::TextLayout l = detail::LayOut(
                item.text, size, detail::IsBold(item.style.fontStyle), item.style.alignment, item.rect.x + pad,
                item.rect.y + pad, item.rect.xMax() - pad, item.rect.yMax() - pad, item.style.wordWrap);
            const std::string name = "OnGUI " + std::string(item.kind == GUIItem::Kind::Label ? "label" : "box");
            auto add = [&](std::string problem, float figure) {
                _findings.push_back({_state, name, std::move(problem), figure, item.text});
            };
            const float innerW = item.rect.width - 2 * pad, innerH = item.rect.height - 2 * pad;
            if (l.widest() > innerW + _o.tolerance || l.height() > innerH + _o.tolerance)
                add(fmt::format("does not fit its rectangle: {:.0f} x {:.0f} px in {:.0f} x {:.0f} px", l.widest(),
                                l.height(), innerW, innerH),
                    std::max(l.widest() - innerW, l.height() - innerH));
            float worst = std::numeric_limits<float>::max();
            for (const Rgb scene : {Rgb{0, 0, 0}, Rgb{1, 1, 1}}) {
                // Behind the text: the scene, then every box or button drawn before it that holds its
                // whole rectangle, then its own face.
                Rgb back = scene;
                // An earlier item counts only when it holds this one's whole rectangle, so a
                // single background stands for the item and no sample points are needed.
                for (std::size_t j = 0; j < i; ++j) {
                    const GUIItem& under = items[j];
                    if (under.kind == GUIItem::Kind::Label || under.background.a <= 0.0f) continue;
                    const Rect& u = under.rect;
                    if (u.x <= item.rect.x && u.y <= item.rect.y && u.xMax() >= item.rect.xMax() &&
                        u.yMax() >= item.rect.yMax())
                        back = Over(under.background, under.background.a, back);
                }
                // The item's own face goes on last, directly beneath its text; a label has none.
                if (item.kind != GUIItem::Kind::Label) back = Over(item.background, item.background.a, back);
                worst = std::min(worst, Contrast(Over(item.color, item.color.a, back), back));
            }
            if (worst < _o.minContrast) add(fmt::format("contrast {:.2f} : 1", worst), worst);
        }
    }

    UICheckOptions _o;
    std::vector<GameObject*> _all, _roots;
    std::unordered_map<const Graphic*, Color> _tints;
    std::unordered_map<const Canvas*, int> _rank;
    // Rebuilt for each state: objects treated as active, and active ones treated as hidden.
    std::unordered_set<const GameObject*> _forced, _hidden;
    // In draw order for the current state; an element's index tells what is behind and in front of
    // it.
    std::vector<Element> _elements;
    std::vector<const Dropdown*> _dropdowns;
    std::vector<UIFinding> _findings;
    std::string _state;
};

}  // namespace

// Channels are clamped, made linear and weighted; the weights add up to 1, so white gives 1 and
// black 0. Grey at 0.5 gives about 0.214.
float RelativeLuminance(float r, float g, float b) {
    auto lin = [](float c) {
        c = Mathf::Clamp01(c);
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

// The lighter colour goes on top whatever the argument order, so the result is at least 1. White
// and black give 1.05 / 0.05 = 21; grey at 0.5 on white gives about 3.98. The 0.05 also keeps the
// divisor above zero for black.
float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
    const float a = RelativeLuminance(r1, g1, b1), b = RelativeLuminance(r2, g2, b2);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

std::string UIFinding::Describe() const {
    std::string out = object + " (" + state + "): ";
    // A text longer than 40 is cut to 37 plus three dots, which makes 40 again; one of exactly 40
    // is kept whole.
    if (!text.empty()) out += "\"" + (text.size() > 40 ? text.substr(0, 37) + "..." : text) + "\" ";
    return out + problem;
}

std::vector<UIFinding> CheckCanvases(const UICheckOptions& options) {
    detail::UseContext();
    // A new Checker for each call, because Run moves its findings out and the object list is taken
    // in the constructor.
    return Checker(options).Run();
}

}  // namespace engine::ui
