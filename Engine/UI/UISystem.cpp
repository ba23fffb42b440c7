/*
 * Runs an engine's interface from a Frame gathered afresh from the scene. Collect picks the shown
 * canvases in sorting order, and Walk goes down each tree, listing graphics with their space and
 * group effect, and the selectables. That list is the draw order, so drawing runs through it
 * forwards and hit tests backwards. AfterInput turns the pointer's state into presses, drags and
 * releases, with `pressed` remembering the element between calls. RenderOverlay draws the list and
 * AppendOverlayStamp fingerprints it, both after layout and UpdateLook.
 */
#include "Engine/UI/UISystem.h"

#include <algorithm>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Stamp.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIPainter.h"

namespace qe {

namespace {

// Engine to its one interface system. Keyed by engine, so every test's fresh engine starts unserved.
std::unordered_map<const Engine*, UISystem*>& Registry() {
    static std::unordered_map<const Engine*, UISystem*> systems;
    return systems;
}

// The button or slider that handles a press on this object: its own or its nearest ancestor's,
// without leaving the canvas.
Selectable* HandlerOf(SceneObject* object) {
    // A disabled handler is passed over and the search goes on upwards. The canvas object's own
    // components are still tried before the loop stops there.
    for (SceneObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->Enabled()) return s;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// What one graphic's picture depends on: its place, colour, outline and its own stamp. False when
// the graphic cannot say.
bool AppendGraphicStamp(Graphic* graphic, const UISpace& space, const GroupEffect& group,
                        std::vector<std::uint64_t>& out) {
    stamp::Add(out, graphic);
    const Rect r = space.ScreenRect();
    // The local size and canvas scale are stamped beside the screen rectangle because pictures
    // such as icons choose their pixel size from them.
    for (float f : {r.x, r.y, r.width, r.height, space.rect.width, space.rect.height, space.toScreen.scaleX,
                    space.toScreen.scaleY, space.canvasScale})
        stamp::Add(out, f);
    stamp::Add(out, graphic->DrawColor(group.alpha));
    // A disabled outline adds nothing, so switching one on or off changes the stamp by itself.
    if (const auto* outline = graphic->gameObject->GetComponent<Outline>(); outline && outline->Enabled()) {
        stamp::Add(out, outline->effectColor);
        stamp::Add(out, outline->effectDistance);
    }
    return graphic->AppendStamp(out);
}

}  // namespace

UISystem::UISystem(Engine& owner, UIResources::FontSource fonts)
    : engine(owner), resources(std::move(fonts)) {
    // Emplace leaves an existing entry alone, so the first system keeps the engine and this one
    // stays inactive.
    auto [it, inserted] = Registry().emplace(&engine, this);
    if (!inserted) {
        Log::Error("ui", "this engine already has an interface system; the extra one does nothing");
        return;
    }
    active = true;
    engine.AddHook(this);
    engine.adLabels = [this](const std::string& text) { return AdLabel(text); };
}

UISystem::~UISystem() {
    // An inactive extra must leave the registered system's hook and registry entry in place.
    if (!active) return;
    // The callback captures this object, so it must not outlive it.
    engine.adLabels = nullptr;
    engine.RemoveHook(this);
    Registry().erase(&engine);
}

UISystem* UISystem::Find(const Engine& engine) {
    auto it = Registry().find(&engine);
    return it == Registry().end() ? nullptr : it->second;
}

// --- the tree ------------------------------------------------------------------------------

void UISystem::Walk(SceneObject& o, const UISpace& parentSpace, GroupEffect group, bool root, bool layout,
                    Frame& out) const {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.ActiveSelf() || o.markedForDestroy) return;
    if (!root && o.GetComponent<Canvas>()) return;  // a canvas inside a canvas is drawn as its own root
    UISpace space = ChildSpace(parentSpace, o);
    if (layout) {
        // Runs before the children are walked, since each child's space is worked out on its own
        // visit and has to see the arrangement. Enabled texts answer with their preferred size;
        // other children keep their current one.
        if (auto* row = o.GetComponent<HorizontalLayoutGroup>(); row && row->Enabled()) {
            row->Apply(parentSpace, space, [&](SceneObject& child, Vector2 current) {
                auto* text = child.GetComponent<Text>();
                return text && text->Enabled() ? text->PreferredSize(resources, space.canvasScale) : current;
            });
        }
    }
    // Combined before the components are listed, so a group also affects graphics on its own
    // object. The effect is passed by value, so siblings are not touched.
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) group = Combine(group, *g);
    for (const auto& c : o.Components()) {
        if (!c->Enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            out.items.push_back({graphic, space, group});
        else if (auto* s = dynamic_cast<Selectable*>(c.get()))
            out.selectables.push_back(s);
    }
    // Children come after their parent's graphics and therefore draw over them.
    for (SceneObject* child : o.Children())
        Walk(*child, space, group, false, layout, out);
}

const std::vector<Canvas*>& UISystem::Canvases() const {
    const std::uint64_t objects = engine.scenes.ObjectsVersion(), generation = Canvas::Generation();
    // Rebuilt when either counter has moved; the flag covers the first call, when the counters
    // prove nothing. The list holds plain pointers, so it relies on those counters to notice
    // canvases that come or go.
    if (!canvasesKnown || objects != canvasesObjectsVersion || generation != canvasesGeneration) {
        canvases.clear();
        for (SceneObject* o : engine.scenes.AllObjects())
            if (auto* c = o->GetComponent<Canvas>()) canvases.push_back(c);
        canvasesKnown = true;
        canvasesObjectsVersion = objects;
        canvasesGeneration = generation;
    }
    return canvases;
}

UISystem::Frame UISystem::Collect(bool layout) const {
    // Visibility and sorting order are read on every call; only the set of canvases is kept.
    std::vector<Canvas*> shown;
    for (Canvas* c : Canvases()) {
        SceneObject* o = c->gameObject;
        if (!o->markedForDestroy && o->ActiveSelf() && c->Enabled() && o->ActiveInHierarchy())
            shown.push_back(c);
    }
    // Equal orders keep scene order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Frame frame;
    // The walk starts at the canvas and would miss the groups above it, so their combined effect
    // is passed in.
    for (Canvas* c : shown)
        Walk(*c->gameObject, {}, GroupEffectAt(c->gameObject->Parent()), true, layout, frame);
    return frame;
}

void UISystem::UpdateLayout() {
    // The frame is thrown away: the call is made for the row arrangement that Walk applies on the
    // way.
    if (active) Collect(true);
}

// --- pointer -------------------------------------------------------------------------------

Selectable* UISystem::SelectableAt(const Frame& frame, Vector2 p) const {
    // The topmost raycast target under the point decides alone. If it has no handler the answer is
    // null, so a plain panel lying over a button keeps the press from it.
    for (auto it = frame.items.rbegin(); it != frame.items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->group.blocksRaycasts) continue;
        if (it->space.ScreenRect().Contains(p)) return HandlerOf(it->graphic->gameObject);
    }
    return nullptr;
}

// Searches like SelectableAt but gives the graphic itself, whether or not anything handles a press
// on it. No layout is applied, so it sees the arrangement as it stands.
Graphic* UISystem::Raycast(Vector2 p) const {
    const Frame frame = Collect(false);
    for (auto it = frame.items.rbegin(); it != frame.items.rend(); ++it)
        if (it->graphic->raycastTarget && it->group.blocksRaycasts && it->space.ScreenRect().Contains(p))
            return it->graphic;
    return nullptr;
}

Selectable* UISystem::SelectableAt(Vector2 p) const {
    return SelectableAt(Collect(false), p);
}

bool UISystem::PointerOverInteractable() const {
    Selectable* s = SelectableAt(engine.input.mousePosition().xy());
    return s && s->IsInteractable();
}

// Also true over a plain raycast target, where PointerOverInteractable is false.
bool UISystem::PointerOverUI() const {
    return Raycast(engine.input.mousePosition().xy()) != nullptr;
}

// Clears the press without telling the element; a caller that owes it an OnRelease keeps the
// pointer and calls that afterwards. Does nothing for an element that is not the pressed one.
void UISystem::Release(Selectable* s) {
    if (s && s == pressed) {
        pressed->pressed = pressed->pointerInside = false;
        pressed = nullptr;
    }
}

void UISystem::AfterInput() {
    if (!active) return;
    // One frame serves all hit tests below, so positions changed by a callback do not count until
    // the next collection.
    const Frame frame = Collect(true);
    const Input& in = engine.input;
    const Vector2 p = in.mousePosition().xy();

    if (in.Swallowed()) {
        // Something above the interface (a full-screen ad) took the pointer: no press goes on here.
        if (Selectable* s = pressed) {
            // The press is cleared before the callback, so whatever OnRelease does finds no press
            // still open.
            Release(s);
            s->OnRelease(p, false);
        }
    } else {
        if (in.RawDown()) {
            // A press still open at a new pointer-down is closed first, as released outside, so
            // each OnPress is matched before the next begins.
            if (Selectable* old = pressed) {
                Release(old);
                old->OnRelease(p, false);
            }
            // What was pressed is what lies under the press, wherever moves of the same frame went.
            const Vector2 at = in.pressPosition().xy();
            Selectable* s = SelectableAt(frame, at);
            if (s && s->IsInteractable()) {
                // The state is set before OnPress, so a release from inside that callback finds
                // its element and is not overwritten afterwards.
                pressed = s;
                s->pressed = s->pointerInside = true;
                s->OnPress(at);  // may disable it, which releases it again
            }
        } else if (pressed && in.RawHeld()) {
            // Dragging goes on after the pointer leaves the element, which a slider needs; only
            // pointerInside follows the hit test.
            pressed->pointerInside = SelectableAt(frame, p) == pressed;
            pressed->OnDrag(p);
        }
        // Tested separately from the pointer-down branch: a tap that goes down and up within one
        // frame gets its OnPress above and its OnRelease here.
        if (in.RawUp() && pressed) {
            Selectable* s = pressed;
            const bool inside = SelectableAt(frame, p) == s;
            Release(s);
            s->OnRelease(p, inside);
        }
    }
    // Comes after the events, so looks show the press state they left behind.
    for (Selectable* s : frame.selectables)
        s->UpdateLook();
}

// --- drawing -------------------------------------------------------------------------------

SDL_Texture* UISystem::AdLabel(const std::string& text) {
    constexpr int kAdCaptionPx = 36;
    constexpr std::size_t kMostAdCaptions = 64;  // countdowns and titles: a handful in practice
    // No renderer is known until RenderOverlay has run once; until then there is no label.
    if (!lastRenderer || text.empty()) return nullptr;
    // The text alone is enough as key, because size and style are fixed here.
    auto found = adLabelTextures.find(text);
    if (found == adLabelTextures.end()) {
        if (adLabelTextures.size() >= kMostAdCaptions) adLabelTextures.clear();
        auto picture =
            resources.Texts().Get(text, CaptionStyle(kAdCaptionPx, true, TextAlign::Center, 0, 1, 0));
        // A failed caption is not stored, so the next request tries again.
        if (!picture || picture->Empty()) return nullptr;
        found = adLabelTextures.emplace(text, Texture::Make(*picture)).first;
    }
    // Only the engine's texture is kept here; the SDL one is asked for on each call, for the
    // renderer last drawn to.
    return engine.render().Get(lastRenderer, found->second);
}

void UISystem::RenderOverlay(SDL_Renderer* renderer, int width, int height) {
    if (!active || !renderer) return;
    lastRenderer = renderer;
    // Layout is applied again so that changes made since AfterInput are arranged before they are
    // drawn.
    const Frame frame = Collect(true);
    for (Selectable* s : frame.selectables)
        s->UpdateLook();
    // A new painter per call starts its count at zero, so lastDrawCalls covers this call alone.
    UIPainter painter(renderer, engine.render(), resources, width, height, engine.screen.width,
                      engine.screen.height);
    RenderSystem& render = engine.render();
    std::vector<std::uint64_t> own;
    for (const Item& item : frame.items) {
        if (item.group.alpha <= 0) continue;
        if (render.Tracking()) {
            // Onto a kept screen only what changed, or lies under what changed, is drawn again.
            own.clear();
            const bool known = AppendGraphicStamp(item.graphic, item.space, item.group, own);
            // `known` tells the render system whether the graphic could describe itself fully; the
            // hash alone would not show that.
            if (!render.BeginItem(item.graphic, stamp::Hash(own), known)) continue;
        }
        UIDrawContext ctx{painter, resources, item.space, item.group.alpha};
        item.graphic->Draw(ctx);
        render.EndItem();
    }
    lastDrawCalls = painter.DrawCalls();
}

// Follows the same steps as RenderOverlay, so the stamp describes what that would draw, leaving
// out graphics with zero group alpha. An inactive system draws nothing, so it adds nothing and
// answers true.
bool UISystem::AppendOverlayStamp(std::vector<std::uint64_t>& out) {
    if (!active) return true;
    const Frame frame = Collect(true);
    for (Selectable* s : frame.selectables)
        s->UpdateLook();
    for (const Item& item : frame.items) {
        if (item.group.alpha <= 0) continue;
        // One graphic that cannot describe itself makes the whole answer false, and `out` is then
        // left partly filled.
        if (!AppendGraphicStamp(item.graphic, item.space, item.group, out)) return false;
    }
    return true;
}

void UISystem::VisibleTexts(std::vector<std::string>& out) const {
    if (!active) return;
    for (const Item& item : Collect(false).items) {
        auto* text = dynamic_cast<Text*>(item.graphic);
        if (!text || text->text.empty()) continue;
        // Any factor at zero hides the text: group 0.5, colour 1 and tint 0 multiply to 0. Being
        // covered or off the screen is not considered.
        if (item.group.alpha * text->color.a * text->tint.a <= 0) continue;
        out.push_back(text->text);
    }
}

}  // namespace qe
