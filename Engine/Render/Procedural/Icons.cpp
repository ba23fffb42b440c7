/*
 * Builds the icons from distance shapes laid out in grid units, with y pointing down. Design picks
 * the shape for an id, IconShape scales it to the wanted size, and MakeIcon fills it in one colour
 * on a transparent square. Because the shape is scaled and not a bitmap, the edges stay one pixel
 * soft at any size. A new id needs an entry in the enum, kAll, Design and IconName; nothing here
 * checks that the four agree.
 */
#include "Engine/Render/Procedural/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Engine/Render/Procedural/Canvas.h"

namespace qe::Procedural {

namespace {

// In grid units, so lines grow with the icon: at 48 pixels a stroke is 5 pixels wide.
constexpr float S = kIconStroke;
constexpr float kPi = std::numbers::pi_v<float>;

// The length is deduced from the list, so a forgotten id goes unnoticed. The array has static
// storage, which keeps the span from AllIcons valid for the whole run.
constexpr std::array kAll{
    IconId::Pause,     IconId::Play,       IconId::Restart, IconId::Home,     IconId::Next,
    IconId::Skip,      IconId::Settings,   IconId::SoundOn, IconId::SoundOff, IconId::Infinity,
    IconId::ArrowLeft, IconId::ArrowRight, IconId::Padlock, IconId::Star,     IconId::StarOutline,
    IconId::Close,     IconId::Share,      IconId::Rate,    IconId::Mail,     IconId::Help,
    IconId::Menu,      IconId::Flag,       IconId::Check,   IconId::Video,    IconId::Globe};

// Filled parts get softly rounded corners: the outline is pulled in, then grown back round.
Shape RoundedPolygon(std::vector<Vector2> points, float rounding) {
    // Only the growing happens here, so the points passed in must already lie `rounding` inside
    // the wanted edge. The speaker's left side at 4.3 with a rounding of 0.8 ends up at 3.5.
    return Inflate(Polygon(std::move(points)), rounding);
}

// Moves and scales points so that their bounding box is centred at `centre` and `width` wide.
std::vector<Vector2> FitWidth(std::vector<Vector2> points, Vector2 centre, float width) {
    // Needs at least one point, and the points must not all share one x, or the scale below
    // divides by zero.
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vector2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // One scale serves both axes, so the proportions are kept and the height follows from the
    // width.
    const float s = width / (x1 - x0);
    const Vector2 mid{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    for (Vector2& p : points)
        p = centre + (p - mid) * s;
    return points;
}

// With the rounding of 0.8 the outline reaches from x = 3.5 to 12, which the sound waves and the
// cross are placed against.
Shape Speaker() {
    return RoundedPolygon({{4.3f, 10}, {7.6f, 10}, {11.2f, 6.6f}, {11.2f, 17.4f}, {7.6f, 14}, {4.3f, 14}},
                          0.8f);
}

Shape Chevron(bool left) {
    // Tip and arms swap sides around the centre line x = 12; both values lie 3.25 from it.
    const float tipX = left ? 8.75f : 15.25f, armX = left ? 15.25f : 8.75f;
    return Polyline({{armX, 5.5f}, {tipX, 12}, {armX, 18.5f}}, S);
}

// The upright side is at x0 and the tip halfway between y0 and y1. The rounding comes on top:
// Play's 8.0 to 17.6 with 1.1 covers 6.9 to 18.7.
Shape Triangle(float x0, float y0, float y1, float tipX, float rounding) {
    return RoundedPolygon({{x0, y0}, {x0, y1}, {tipX, (y0 + y1) * 0.5f}}, rounding);
}

Shape RestartArrow() {
    const Vector2 c{12, 12.5f};
    // The gap sits at the upper right; the head at the top points into it, along the turn.
    const float r = 6.8f, start = -20.0f, sweep = 283.0f;
    // -20 + 283 = 263 degrees. As y points down, angles grow clockwise on screen, so the turn ends
    // just left of the top.
    const float end = (start + sweep) * kPi / 180.0f;
    const Vector2 e = c + Vector2{std::cos(end), std::sin(end)} * r;
    const Vector2 t{-std::sin(end), std::cos(end)};  // direction of travel at the arrow's head
    const Vector2 n{t.y, -t.x};
    // The tip lies 3.1 ahead of the end point along the turn, and the two back corners 2.9 to
    // either side and 0.8 behind it.
    const Shape head =
        RoundedPolygon({e + t * 3.1f, e + n * 2.9f - t * 0.8f, e - n * 2.9f - t * 0.8f}, 0.45f);
    // The stroke stops 8 degrees short, about 0.95 units at this radius. Its round cap reaches
    // 1.25 further and so ends inside the head, without blunting the tip.
    return Union(Arc(c, r, start, sweep - 8.0f, S), head);
}

Shape Gear() {
    const Vector2 c{12, 12};
    // Few, broad teeth: at 24 pixels a finer gear reads as a snowflake.
    std::vector<Shape> parts{Circle(c, 6.6f)};
    for (int k = 0; k < 6; ++k) {
        // The tooth's foot at y = 6.5 lies below the disc's top at 5.4, so tooth and disc overlap
        // and leave no gap once joined.
        const Shape tooth =
            RoundedPolygon({{10.0f, 6.5f}, {10.7f, 3.6f}, {13.3f, 3.6f}, {14.0f, 6.5f}}, 0.8f);
        parts.push_back(Rotate(tooth, 60.0f * static_cast<float>(k), c));
    }
    // The hole is cut after the parts are joined; cutting it from a single part would let another
    // part fill it again.
    return Subtract(Union(std::move(parts)), Circle(c, 2.9f));
}

Shape Infinity() {
    std::vector<Vector2> pts;
    // 72 points, 5 degrees apart, along a figure-eight curve (a lemniscate) stretched by 1.3 in
    // height. The last point stops short of the full turn because the closed polyline draws the
    // final piece itself.
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / n;
        const float d = 1.0f + std::sin(t) * std::sin(t);
        pts.push_back({std::cos(t) / d, 1.3f * std::sin(t) * std::cos(t) / d});
    }
    // The width of 16.6 is that of the centre line; the stroke adds 1.25 on each side, 19.1 in
    // all.
    return Polyline(FitWidth(std::move(pts), {12, 12}, 16.6f), S, true);
}

Shape Padlock() {
    // With y down, 180 degrees plus a sweep of 180 runs over the top. It ends at x = 12 - 3.6 =
    // 8.4 and 12 + 3.6 = 15.6, where the two legs go on. They run to y = 12, past the body's top
    // at 11, so their round ends are hidden.
    const Shape shackle = Union({Arc({12, 9}, 3.6f, 180, 180, S), Segment({8.4f, 9}, {8.4f, 12}, S),
                                 Segment({15.6f, 9}, {15.6f, 12}, S)});
    const Shape keyhole = Union(Circle({12, 14.8f}, 1.6f), Segment({12, 15}, {12, 17.6f}, 1.5f));
    // The keyhole is cut from the body alone, before the shackle is added.
    return Union(shackle, Subtract(RoundedRect({5.5f, 11, 18.5f, 20.5f}, 2.2f), keyhole));
}

Shape Heart() {
    std::vector<Vector2> pts;
    const int n = 96;
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / n;
        const float s = std::sin(t);
        // A classic heart curve; y is negated because it is written for an axis pointing up. Its
        // own size does not matter, since FitWidth rescales it.
        pts.push_back({16 * s * s * s,
                       -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))});
    }
    return Inflate(Polygon(FitWidth(std::move(pts), {12, 12.2f}, 16.4f)), 0.5f);
}

Shape Help() {
    const Vector2 c{12, 9.2f};
    const float r = 3.9f;
    // Must match the arc below: 200 + 205 = 405 degrees, which is 45. If the sweep changes, this
    // angle has to follow or the stem comes loose from the hook.
    const float endRad = 45.0f * kPi / 180.0f;
    const Vector2 e = c + Vector2{std::cos(endRad), std::sin(endRad)} * r;
    return Union({Arc(c, r, 200, 205, S), Polyline({e, {12.2f, 13.6f}, {12.2f, 15.0f}}, S),
                  Circle({12.2f, 19}, 1.6f)});
}

// Coordinates are grid units, and the parts of one icon may overlap freely because Union merges
// them without a seam. There is no default case, so an id outside the enum falls through to an
// empty shape.
Shape Design(IconId id) {
    switch (id) {
        case IconId::Pause:
            return Union(RoundedRect({6.5f, 5, 10.5f, 19}, 1.3f), RoundedRect({13.5f, 5, 17.5f, 19}, 1.3f));
        case IconId::Play:
            // Between the centre of mass and the centre of the box: the triangle looks centred.
            return Triangle(8.0f, 6.6f, 17.4f, 17.6f, 1.1f);
        case IconId::Restart:
            return RestartArrow();
        case IconId::Home:
            // The walls start at y = 10, within the roof's stroke, so the lines join.
            return Union({Polyline({{3.9f, 11.4f}, {12, 4.4f}, {20.1f, 11.4f}}, S),
                          Polyline({{6.5f, 10}, {6.5f, 19.5f}, {17.5f, 19.5f}, {17.5f, 10}}, S),
                          RoundedRect({10.25f, 14, 13.75f, 19.5f}, 0.8f)});
        case IconId::Next:
            // The tip ends at 15.3 + 1.1 = 16.4, just short of the bar at 16.5.
            return Union(Triangle(6.5f, 6.6f, 17.4f, 15.3f, 1.1f),
                         RoundedRect({16.5f, 5.5f, 19, 18.5f}, 1.2f));
        case IconId::Skip:
            // The first tip reaches 12.6 and the second triangle starts at 11.4, so the two run
            // together.
            return Union(Triangle(4.8f, 7.2f, 16.8f, 11.6f, 1.0f), Triangle(12.4f, 7.2f, 16.8f, 19.2f, 1.0f));
        case IconId::Settings:
            return Gear();
        case IconId::SoundOn:
            // Both waves share one centre and open 50 degrees up and down from the x axis. Radii
            // 3.6 apart less a stroke of 2.5 leave a gap of 1.1.
            return Union(
                {Speaker(), Arc({11.5f, 12}, 4.2f, -50, 100, S), Arc({11.5f, 12}, 7.8f, -50, 100, S)});
        case IconId::SoundOff:
            return Union(
                {Speaker(), Segment({15, 9.5f}, {20, 14.5f}, S), Segment({15, 14.5f}, {20, 9.5f}, S)});
        case IconId::Infinity:
            return Infinity();
        case IconId::ArrowLeft:
            return Chevron(true);
        case IconId::ArrowRight:
            return Chevron(false);
        case IconId::Padlock:
            return Padlock();
        case IconId::Star:
            return Inflate(Star({12, 12.6f}, 5, 8.6f, 0.48f), 0.6f);
        case IconId::StarOutline:
            // The stroke adds 1.25 around the points, so the radius is smaller than the solid
            // star's: the tips reach 9.25 here and 9.2 there.
            return Polyline(StarPoints({12, 12.6f}, 5, 8.0f, 0.48f), S, true);
        case IconId::Close:
            return Union(Segment({6.5f, 6.5f}, {17.5f, 17.5f}, S), Segment({17.5f, 6.5f}, {6.5f, 17.5f}, S));
        case IconId::Share:
            return Union({Circle({17.5f, 6}, 2.7f), Circle({6.5f, 12}, 2.7f), Circle({17.5f, 18}, 2.7f),
                          Polyline({{17.5f, 6}, {6.5f, 12}, {17.5f, 18}}, S)});
        case IconId::Rate:
            return Heart();
        case IconId::Mail:
            // The outline is centred on the box edge, so the envelope covers x = 2.75 to 21.25.
            return Union(Outline(RoundedRect({4, 6, 20, 18}, 2), S),
                         Polyline({{4.8f, 7.4f}, {12, 12.8f}, {19.2f, 7.4f}}, S));
        case IconId::Help:
            return Help();
        case IconId::Menu:
            return Union({Segment({5, 6.5f}, {19, 6.5f}, S), Segment({5, 12}, {19, 12}, S),
                          Segment({5, 17.5f}, {19, 17.5f}, S)});
        case IconId::Flag:
            // The cloth starts at x = 7, inside the pole, which reaches to 7.65.
            return Union(Segment({6.4f, 4}, {6.4f, 20.5f}, S), RoundedRect({7, 4.8f, 19.2f, 13}, 1.2f));
        case IconId::Check:
            return Polyline({{5, 12.5f}, {10, 17.5f}, {19, 7.5f}}, S);
        case IconId::Video:
            return Union(Outline(RoundedRect({3.5f, 6, 20.5f, 18}, 2.5f), S),
                         Triangle(10.2f, 9, 15, 15.2f, 0.5f));
        case IconId::Globe:
            return Union({Ring({12, 12}, 8, S), Outline(Ellipse({12, 12}, {3.4f, 8}), S),
                          Segment({4, 12}, {20, 12}, S)});
    }
    return {};
}

}  // namespace

std::span<const IconId> AllIcons() {
    return kAll;
}

// Returns string literals, so callers need not free or copy them. An id outside the enum gives
// "unknown".
const char* IconName(IconId id) {
    switch (id) {
        case IconId::Pause:
            return "pause";
        case IconId::Play:
            return "play";
        case IconId::Restart:
            return "restart";
        case IconId::Home:
            return "home";
        case IconId::Next:
            return "next";
        case IconId::Skip:
            return "skip";
        case IconId::Settings:
            return "settings";
        case IconId::SoundOn:
            return "sound_on";
        case IconId::SoundOff:
            return "sound_off";
        case IconId::Infinity:
            return "infinity";
        case IconId::ArrowLeft:
            return "arrow_left";
        case IconId::ArrowRight:
            return "arrow_right";
        case IconId::Padlock:
            return "padlock";
        case IconId::Star:
            return "star";
        case IconId::StarOutline:
            return "star_outline";
        case IconId::Close:
            return "close";
        case IconId::Share:
            return "share";
        case IconId::Rate:
            return "rate";
        case IconId::Mail:
            return "mail";
        case IconId::Help:
            return "help";
        case IconId::Menu:
            return "menu";
        case IconId::Flag:
            return "flag";
        case IconId::Check:
            return "check";
        case IconId::Video:
            return "video";
        case IconId::Globe:
            return "globe";
    }
    return "unknown";
}

Shape IconShape(IconId id, float px) {
    // The negated test turns away NaN along with zero and negative sizes; isfinite catches
    // infinity.
    if (!(px > 0) || !std::isfinite(px)) return {};
    return Scale(Design(id), px / kIconGrid);
}

Image MakeIcon(IconId id, int px, Rgba colour) {
    // Transparent pixels keep the icon's colour so filtered edges never darken.
    Image image = NewImage(px, px, colour.Faded(0));
    if (image.Empty()) return image;
    // Raster visits a pixel once at most and finds alpha 0 there, so BlendOver stores the colour
    // unmixed and an alpha scaled by the coverage.
    Fill(image, IconShape(id, static_cast<float>(px)), colour);
    return image;
}

}  // namespace qe::Procedural
