/*
 * Assembles the interface from a few primitives: one pair of helpers creates an object with a
 * rectangle, others give it a fill, an icon or a caption, and the larger builders combine these. A
 * composite hangs its parts under one holder, so moving or hiding the holder takes the shadow,
 * face and icon along. Icons and captions are made not to catch presses and fills do so only on
 * request, which leaves a tap to the face of a card or button. Nothing is remembered between
 * calls.
 */
#include "Assets/Scenes/SceneWidgets.h"

#include <utility>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel::Widgets {

namespace {
// How far a shadow drops below its card or button, in canvas units.
constexpr float kShadowDrop = 8;
// The filled star sits a little inside its outline so the outline's rim shows around it.
constexpr float kStarInset = 0.86f;
// The menus' strip of ground.
constexpr float kGroundHeight = 120;
constexpr float kGrassHeight = 26;
}  // namespace

qe::SceneObject* MakeCanvas(qe::Scene& scene, const std::string& name, int sortingOrder) {
    qe::SceneObject* o = scene.CreateObject(name);
    auto* canvas = o->AddComponent<qe::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return o;
}

qe::SceneObject* Pinned(qe::Scene& scene, const std::string& name, qe::SceneObject* parent,
                        qe::Vector2 anchor, qe::Vector2 offset, qe::Vector2 size) {
    qe::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<qe::RectTransform>()->Pin(anchor, offset, size);
    return o;
}

qe::SceneObject* Stretched(qe::Scene& scene, const std::string& name, qe::SceneObject* parent) {
    qe::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<qe::RectTransform>()->Stretch();
    return o;
}

qe::UIImage* Fill(qe::SceneObject* object, qe::Color colour, float cornerRadius, bool catchPresses) {
    // Adds an image rather than changing one already there, so later colour changes should go
    // through the returned image or the object's component, not a second call.
    auto* image = object->AddComponent<qe::UIImage>();
    image->color = colour;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = catchPresses;
    return image;
}

qe::SceneObject* Card(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 offset,
                      qe::Vector2 size, float cornerRadius, qe::Color faceColour) {
    // The returned holder draws nothing itself. Callers add their content to it, beside the shadow
    // and face, and PromptPanels.cpp looks up the child named "Face" to recolour it, so that name
    // matters.
    qe::SceneObject* holder = Pinned(scene, name, parent, kCenter, offset, size);
    qe::SceneObject* shadow = Pinned(scene, "Shadow", holder, kCenter, {0, -kShadowDrop}, size);
    Fill(shadow, kShadow, cornerRadius);
    qe::SceneObject* face = Stretched(scene, "Face", holder);
    // The card itself takes presses, so a tap on it never reaches a button or the course beneath.
    Fill(face, faceColour, cornerRadius, true);
    return holder;
}

qe::UIImage* Icon(qe::Scene& scene, const std::string& name, qe::SceneObject* parent,
                  qe::Procedural::IconId id, float size, qe::Color colour, qe::Vector2 offset) {
    qe::SceneObject* o = Pinned(scene, name, parent, kCenter, offset, {size, size});
    auto* image = o->AddComponent<qe::UIImage>();
    image->icon = id;
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

qe::Text* Label(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 anchor,
                qe::Vector2 offset, qe::Vector2 size, const std::string& text, float fontSize, bool bold,
                qe::Color colour) {
    qe::SceneObject* o = Pinned(scene, name, parent, anchor, offset, size);
    auto* label = o->AddComponent<qe::Text>();
    label->text = text;
    label->fontSize = fontSize;
    // Best fit may shrink a long caption to half the requested size but not enlarge a short one: a
    // title of 76 ranges from 38 to 76.
    label->maxSize = fontSize;
    label->minSize = fontSize * 0.5f;
    label->bestFit = true;
    label->bold = bold;
    label->color = colour;
    label->raycastTarget = false;
    return label;
}

RoundButton MakeRoundButton(qe::Scene& scene, const std::string& name, qe::SceneObject* parent,
                            qe::Vector2 anchor, qe::Vector2 offset, float diameter, qe::Color fill,
                            qe::Procedural::IconId id, qe::Color iconColour, std::function<void()> onClick) {
    RoundButton made;
    made.root = Pinned(scene, name, parent, anchor, offset, {diameter, diameter});
    const float radius = diameter * 0.5f;
    // The shadow has the button's full size and drops 6 units, three quarters of a card's drop, so
    // just a rim shows below the face.
    qe::SceneObject* shadow =
        Pinned(scene, "Shadow", made.root, kCenter, {0, -kShadowDrop * 0.75f}, {diameter, diameter});
    Fill(shadow, kShadow, radius);
    qe::SceneObject* face = Stretched(scene, "Face", made.root);
    Fill(face, fill, radius, true);
    // The button goes on the face, the part whose image catches presses, and not on the root.
    made.button = face->AddComponent<qe::Button>();
    // An empty function is not registered; the button is still made, and the caller can add a
    // listener through the returned pointer.
    if (onClick) {
        made.button->onClick.AddListener(std::move(onClick));
    }
    // A child of the face at half the diameter: a button of 190 gets an icon of 95.
    made.icon = Icon(scene, "Icon", face, id, diameter * 0.5f, iconColour)->gameObject;
    return made;
}

StarSlot MakeStarSlot(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 offset,
                      float size) {
    StarSlot made;
    made.slot = Pinned(scene, name, parent, kCenter, offset, {size, size});
    Icon(scene, "Outline", made.slot, qe::Procedural::IconId::StarOutline, size, kStarSlot);
    // At a slot size of 100 the filled star measures 86, leaving about 7 units of outline on each
    // side.
    qe::UIImage* star =
        Icon(scene, "Star", made.slot, qe::Procedural::IconId::Star, size * kStarInset, kStar);
    made.star = star->gameObject;
    // Revealing a won star means activating this object; the outline belongs to the slot and stays
    // visible throughout.
    made.star->SetActive(false);
    return made;
}

void MakeMenuBackdrop(qe::Scene& scene, qe::SceneObject* canvas) {
    // The camera is a root object, not a child of the canvas. Each call creates another one, so a
    // scene should call this once.
    qe::SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<qe::Camera>()->backgroundColor = kSky;
    qe::SceneObject* ground = scene.CreateObject("Ground", canvas);
    auto* rect = ground->AddComponent<qe::RectTransform>();
    // The anchors span the bottom edge, so the strip follows the canvas width. The zero in
    // sizeDelta adds nothing to that width, and the other value is the height.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {0, kGroundHeight};
    Fill(ground, kEarth, 0);
    qe::SceneObject* grass = scene.CreateObject("Grass", ground);
    auto* band = grass->AddComponent<qe::RectTransform>();
    // Anchored to the top edge of the ground with its pivot there too, so the band hangs down
    // inside the ground and the strip stays 120 units high in total.
    band->SetAnchors({0, 1}, {1, 1});
    band->pivot = {0.5f, 1};
    band->sizeDelta = {0, kGrassHeight};
    Fill(grass, kGrass, 0);
}

qe::Text* StarCount(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 offset,
                    qe::Vector2 size, const std::string& text) {
    // Everything is derived from the size, mostly the height. For 360 by 84 the corner radius is
    // 42, the star is about 55 wide and centred at x = -133.8, and the caption runs from -96 to
    // 146.4, clear of the star.
    qe::SceneObject* pill = Pinned(scene, name, parent, kCenter, offset, size);
    Fill(pill, kPill, size.y * 0.5f);
    const float star = size.y * 0.66f;
    Icon(scene, "Star", pill, qe::Procedural::IconId::Star, star, kStar,
         {-size.x * 0.5f + size.y * 0.55f, 0});
    // The width must exceed 1.4 times the height or no room is left for the caption. The label is
    // returned so that the caller can change the count later.
    return Label(scene, "Count", pill, kCenter, {size.y * 0.3f, 0}, {size.x - size.y * 1.4f, size.y * 0.8f},
                 text, size.y * 0.55f, true, kText);
}

}  // namespace qarvel::Widgets
