/*
 * Start turns the tee, ball, cup and flag into screen rectangles through the main camera, builds
 * nine candidate centres from the hint's present rectangle, and lets ChooseCentre pick one. Every
 * test is made in screen pixels, so the world clearances go through the camera first. The choice
 * is written back once, corrected for the pivot, and is not revised if the camera or the screen
 * size changes later.
 */
#include "Assets/Scripts/ScriptsMain/SwipeHintPlacement.h"

#include <algorithm>

#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/RectTransform.h"

namespace qarvel {

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 100 leaves room for one starting at 100.
bool Overlap(const qe::Rect& a, const qe::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// A world box as a screen rectangle.
qe::Rect ScreenBox(const qe::Camera& cam, qe::Vector2 lo, qe::Vector2 hi) {
    const qe::Vector3 a = cam.WorldToScreenPoint({lo.x, lo.y, 0});
    const qe::Vector3 b = cam.WorldToScreenPoint({hi.x, hi.y, 0});
    // Taking the smaller coordinate and the absolute difference gives a positive size whichever
    // way the two corners come out on the screen.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

qe::Vector2 SwipeHintPlacement::ChooseCentre(const std::vector<qe::Vector2>& centres, qe::Vector2 size,
                                             qe::Vector2 screen, const std::vector<qe::Rect>& keepClear) {
    if (centres.empty()) return {};
    for (const qe::Vector2& c : centres) {
        const qe::Rect r{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
        // Touching the border still counts as on the screen: a hint 200 wide centred at x = 100
        // starts at exactly 0 and passes.
        if (r.xMin() < 0 || r.yMin() < 0 || r.xMax() > screen.x || r.yMax() > screen.y) continue;
        if (std::none_of(keepClear.begin(), keepClear.end(),
                         [&](const qe::Rect& k) { return Overlap(r, k); }))
            return c;
    }
    // With no free place the hint covers something at its first choice, so the order of the list
    // is the order of preference.
    return centres.front();
}

void SwipeHintPlacement::Start() {
    auto* rect = gameObject->GetComponent<qe::RectTransform>();
    qe::Camera* cam = engine().mainCamera;
    PlatformController* platform = gameController ? gameController->platformController : nullptr;
    // If any of the three is absent, the hint stays where the scene laid it out.
    if (!rect || !cam || !platform) return;

    std::vector<qe::Rect> keepClear;
    for (const qe::SceneObject* o : {platform->golfBallPivotPoint, platform->golfBall}) {
        if (!o) continue;
        const qe::Vector3 p = o->transform().Position();
        // The clearance goes both ways from the position, so the default 0.35 keeps a square 0.7
        // world units on a side.
        keepClear.push_back(ScreenBox(*cam, {p.x - ballClearance, p.y - ballClearance},
                                      {p.x + ballClearance, p.y + ballClearance}));
    }
    if (const qe::SceneObject* cup = platform->ballInTheHoleChecker) {
        // From under the cup's bottom to above its rim.
        const qe::Vector3 p = cup->transform().Position();
        keepClear.push_back(ScreenBox(*cam, {p.x - cupClearance, p.y - cupClearance},
                                      {p.x + cupClearance, p.y + 0.44f + cupClearance}));
    }
    if (const qe::SceneObject* flag = platform->flagYellow) {
        const qe::Vector3 p = flag->transform().Position();
        // This size stands in when the flag has no sprite to measure.
        float w = 0.6f, h = 1.1f;
        if (const auto* r = flag->GetComponent<qe::SpriteRenderer>(); r && r->sprite) {
            w = r->sprite->WorldWidth();
            h = r->sprite->WorldHeight();
        }
        // The box reaches a full width to the right but only 0.1 to the left, so it counts on the
        // flag's position being at the lower left of its picture.
        keepClear.push_back(ScreenBox(*cam, {p.x - 0.1f, p.y}, {p.x + w, p.y + h}));
    }

    const qe::Rect now = rect->ScreenRect();
    const qe::Vector2 screen{static_cast<float>(engine().screen.width),
                             static_cast<float>(engine().screen.height)};
    const qe::Vector2 usual = now.Center();
    // The usual place first, then along the same height, then lower, then higher up the sky.
    const float lowY = now.height * 0.5f + screen.y * 0.03f;
    // lowY leaves 3% of the screen height under the hint: on a screen 1000 pixels high, a hint 200
    // high is centred at 130 and its lower edge lies at 30.
    const float highY = screen.y * 0.62f;
    const std::vector<qe::Vector2> centres = {
        usual,
        {screen.x * 0.28f, usual.y},
        {screen.x * 0.72f, usual.y},
        {usual.x, lowY},
        {screen.x * 0.28f, lowY},
        {screen.x * 0.72f, lowY},
        {usual.x, highY},
        {screen.x * 0.28f, highY},
        {screen.x * 0.72f, highY},
    };
    const qe::Vector2 c = ChooseCentre(centres, {now.width, now.height}, screen, keepClear);
    const qe::Vector2 pivot = rect->pivot;
    // The position set is that of the pivot, not of the centre. With pivot.x = 0 and a width of
    // 200, a centre at x = 400 becomes 300; a pivot of 0.5 changes nothing.
    rect->SetScreenPosition(
        qe::Vector2{c.x + (pivot.x - 0.5f) * now.width, c.y + (pivot.y - 0.5f) * now.height});
}

}  // namespace qarvel
