/*
 * Paints one course panel into a shared picture, from back to front: sky and grid, water, the
 * triangulated ground and its grass line, the reset lines and view frames, then cup, flag, tee and
 * label. PaintCourse gives world coordinates to a small painter, which turns them into panel
 * pixels and ends each shape in the same clipped pixel write. Nothing is blended, so a later shape
 * covers an earlier one and the order of the calls decides what stays visible.
 */
#include "Tools/CoursePreview/CoursePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Scripts/ScriptsGlobal/Triangulator.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Engine/Render/Procedural/Color.h"

namespace qarvel {

namespace {

using qe::Procedural::Rgba;

constexpr Rgba kSky{0x8F, 0xD3, 0xF4}, kOffscreen{0xB9, 0xE2, 0xF6}, kEarth{0x7A, 0x52, 0x30},
    kGrass{0x5D, 0xBB, 0x63}, kGrid{0xA6, 0xDC, 0xF6}, kView209{0x26, 0x32, 0x38}, kView169{0x60, 0x7D, 0x8B},
    kCup{0x2B, 0x2B, 0x2B}, kFlag{0xE5, 0x39, 0x35}, kPole{0xDD, 0xDD, 0xDD}, kBall{0xFF, 0xFF, 0xFF},
    kText{0x26, 0x32, 0x38}, kBorder{0xE5, 0x39, 0x35}, kWater{0x3A, 0x8F, 0xD9};

// The game camera: 16.7 units across, centred at (0, 0.8).
constexpr float kHalfWidth = 8.35f, kCameraY = 0.8f;

// Bound to one panel of the image. Shapes take positions in world units, but line widths, disc
// radii and text positions are in pixels. It keeps a reference to the image, which must outlive
// it.
class PreviewPainter {
public:
    PreviewPainter(qe::Image& image, const PreviewFrame& f) : m_image(image), m_f(f) {
        // Rounded to whole pixels: a scale of 20 gives a panel of 440 x 240.
        m_w = static_cast<int>(std::lround(kPreviewWidthUnits * f.scale));
        m_h = static_cast<int>(std::lround(kPreviewHeightUnits * f.scale));
    }
    float PxX(float x) const { return (x + 11.0f) * m_f.scale; }
    // World y grows upwards and picture rows grow downwards, hence the subtraction: at scale 20, y
    // 5.5 is row 0 and y 0 is row 110.
    float PxY(float y) const { return (5.5f - y) * m_f.scale; }

    void Set(int x, int y, Rgba c) {
        // Clipping to the panel keeps a shape that runs over its edge out of the neighbouring
        // panels of a sheet. The second test guards the image itself, for a panel placed partly
        // outside it.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
        const int ix = m_f.left + x, iy = m_f.top + y;
        if (ix < 0 || iy < 0 || ix >= m_image.width || iy >= m_image.height) return;
        std::uint8_t* p = m_image.At(ix, iy);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    void FillRect(float x0, float y0, float x1, float y1, Rgba c) {  // world units
        const int px0 = static_cast<int>(std::floor(PxX(std::min(x0, x1))));
        const int px1 = static_cast<int>(std::ceil(PxX(std::max(x0, x1))));
        const int py0 = static_cast<int>(std::floor(PxY(std::max(y0, y1))));
        const int py1 = static_cast<int>(std::ceil(PxY(std::min(y0, y1))));
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x)
                Set(x, y, c);
    }
    void Triangle(qe::Vector2 a, qe::Vector2 b, qe::Vector2 c, Rgba col) {
        const float ax = PxX(a.x), ay = PxY(a.y), bx = PxX(b.x), by = PxY(b.y), cx = PxX(c.x), cy = PxY(c.y);
        const int x0 = static_cast<int>(std::floor(std::min({ax, bx, cx})));
        const int x1 = static_cast<int>(std::ceil(std::max({ax, bx, cx})));
        const int y0 = static_cast<int>(std::floor(std::min({ay, by, cy})));
        const int y1 = static_cast<int>(std::ceil(std::max({ay, by, cy})));
        // Twice the signed area. Its sign follows the winding, and dividing the weights by it
        // makes them positive inside for both windings. Zero means the corners lie on one line:
        // there is nothing to fill, and the division would fail.
        const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        if (area == 0.0f) return;
        // The bounding box is cut to the panel first, so a large triangle costs no more than the
        // panel's pixels.
        for (int y = std::max(y0, 0); y <= std::min(y1, m_h - 1); ++y) {
            for (int x = std::max(x0, 0); x <= std::min(x1, m_w - 1); ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area;
                const float w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area;
                const float w2 = 1.0f - w0 - w1;
                // A pixel is filled when its centre has no negative weight. The small tolerance
                // lets both triangles on a shared edge claim its pixels, so rounding leaves no
                // gaps in the ground.
                if (w0 >= -1e-4f && w1 >= -1e-4f && w2 >= -1e-4f) Set(x, y, col);
            }
        }
    }
    void Line(qe::Vector2 a, qe::Vector2 b, float widthPx, Rgba col) {
        const float ax = PxX(a.x), ay = PxY(a.y), bx = PxX(b.x), by = PxY(b.y);
        const float len = std::hypot(bx - ax, by - ay);
        // Stamps a round dot about every half pixel, so the line has no holes. At least one step
        // keeps t from dividing by zero when both ends coincide.
        const int steps = std::max(1, static_cast<int>(len * 2.0f));
        const int r = static_cast<int>(std::ceil(widthPx * 0.5f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const float x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (static_cast<float>(dx * dx + dy * dy) <= widthPx * widthPx * 0.25f + 0.25f)
                        Set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, col);
        }
    }
    void Disc(qe::Vector2 c, float radiusPx, Rgba col) {
        const float cx = PxX(c.x), cy = PxY(c.y);
        const int r = static_cast<int>(std::ceil(radiusPx));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (static_cast<float>(dx * dx + dy * dy) <= radiusPx * radiusPx)
                    Set(static_cast<int>(cx) + dx, static_cast<int>(cy) + dy, col);
    }
    // A 3x5 pixel font for digits, letters used in labels and a few signs.
    void Text(int x, int y, const std::string& s, int size, Rgba col) {
        for (char ch : s) {
            const std::uint16_t g = Glyph(ch);
            // The highest of the 15 bits, bit 14, is the top left pixel, and the bits run row by
            // row. For '-' only the middle three are set, bits 8 to 6, which is row 2.
            for (int row = 0; row < 5; ++row)
                for (int c = 0; c < 3; ++c)
                    if (g & (1u << (14 - (row * 3 + c))))
                        for (int yy = 0; yy < size; ++yy)
                            for (int xx = 0; xx < size; ++xx)
                                Set(x + c * size + xx, y + row * size + yy, col);
            // Three columns and one blank column. Characters without a glyph, such as the space,
            // draw nothing but still advance.
            x += 4 * size;
        }
    }
    int Width() const { return m_w; }
    int Height() const { return m_h; }

private:
    static std::uint16_t Glyph(char c) {
        switch (c) {
            case '0':
                return 0b111101101101111;
            case '1':
                return 0b010110010010111;
            case '2':
                return 0b111001111100111;
            case '3':
                return 0b111001111001111;
            case '4':
                return 0b101101111001001;
            case '5':
                return 0b111100111001111;
            case '6':
                return 0b111100111101111;
            case '7':
                return 0b111001010010010;
            case '8':
                return 0b111101111101111;
            case '9':
                return 0b111101111001111;
            case '-':
                return 0b000000111000000;
            case '.':
                return 0b000000000000010;
            case ':':
                return 0b000010000010000;
            case '/':
                return 0b001001010100100;
            case 'R':
                return 0b110101110101101;
            case 'T':
                return 0b111010010010010;
            case 'L':
                return 0b100100100100111;
            case '<':
                return 0b001010100010001;
            default:
                return 0;
        }
    }

    qe::Image& m_image;
    PreviewFrame m_f;
    int m_w = 0, m_h = 0;
};

// Gives the first row with this code, or -1 if there is none; callers must test for that before
// reading the row.
int FindRow(const PlatformEntry& e, float code) {
    for (int r = 0; r < e.rowCount; ++r)
        if (e.At(r, 0) == code) return r;
    return -1;
}

}  // namespace

void PaintCourse(qe::Image& image, const PlatformEntry& entry, const PreviewFrame& frame) {
    PreviewPainter cv(image, frame);
    // Outside the phone's view the sky is paler, so what the player sees stands out.
    cv.FillRect(-11, -6.5f, 11, 5.5f, kOffscreen);
    // The view's width is fixed, so the screen's shape decides its height: 16:9 shows y from about
    // -3.90 to 5.50, 20:9 only from about -2.96 to 4.56.
    const float top169 = kCameraY + kHalfWidth * 9.0f / 16.0f,
                bottom169 = kCameraY - kHalfWidth * 9.0f / 16.0f;
    const float top209 = kCameraY + kHalfWidth * 9.0f / 20.0f,
                bottom209 = kCameraY - kHalfWidth * 9.0f / 20.0f;
    cv.FillRect(-kHalfWidth, bottom169, kHalfWidth, top169, kSky);
    for (int gx = -11; gx <= 11; ++gx)
        cv.FillRect(static_cast<float>(gx), -6.5f, gx + 0.02f, 5.5f, kGrid);
    for (int gy = -6; gy <= 5; ++gy)
        cv.FillRect(-11, static_cast<float>(gy), 11, gy + 0.02f, kGrid);

    if (frame.water)
        cv.FillRect(frame.water->left, frame.water->bottom, frame.water->right, frame.water->surface, kWater);

    const std::vector<qe::Vector2> outline = CourseOutline(entry);
    Triangulator tr(outline);
    const std::vector<int> tris = tr.Triangulate();
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        cv.Triangle(outline[static_cast<size_t>(tris[i])], outline[static_cast<size_t>(tris[i + 1])],
                    outline[static_cast<size_t>(tris[i + 2])], kEarth);
    const float grass = std::max(1.5f, frame.scale * 0.08f);
    // Leaves out the first segment and the last two, which belong to the sides and underside of
    // the closed ground shape. Writing i + 3 on the left avoids an unsigned wrap when the outline
    // has fewer than three points.
    for (size_t i = 1; i + 3 < outline.size(); ++i)
        cv.Line(outline[i], outline[i + 1], grass, kGrass);

    // The ball is reset beyond these lines: 2.9 past the sides, 1.4 under the 20:9 bottom.
    const float resetX = kHalfWidth + 2.9f, resetY = bottom209 - 1.4f;
    cv.Line({-resetX, -6.5f}, {-resetX, 5.5f}, 1, kBorder);
    cv.Line({resetX, -6.5f}, {resetX, 5.5f}, 1, kBorder);
    cv.Line({-11, resetY}, {11, resetY}, 1, kBorder);

    auto box = [&](float bottom, float top, Rgba col) {
        cv.Line({-kHalfWidth, bottom}, {kHalfWidth, bottom}, 1.5f, col);
        cv.Line({-kHalfWidth, top}, {kHalfWidth, top}, 1.5f, col);
        cv.Line({-kHalfWidth, bottom}, {-kHalfWidth, top}, 1.5f, col);
        cv.Line({kHalfWidth, bottom}, {kHalfWidth, top}, 1.5f, col);
    };
    box(bottom169, top169, kView169);
    // Drawn second because both frames share their left and right sides: there the 20:9 colour
    // wins, and the 16:9 colour remains above and below it.
    box(bottom209, top209, kView209);

    const int cup = FindRow(entry, kCupBottomCode), flag = FindRow(entry, kFlagCode),
              tee = FindRow(entry, kTeeCode);
    // The rim corners are read two rows before and after the cup's bottom row, so those rows must
    // exist. The test also rejects the -1 of a missing cup.
    if (cup >= 2 && cup + 2 < entry.rowCount) {
        const qe::Vector2 a{entry.At(cup - 2, 1), entry.At(cup - 2, 2)},
            b{entry.At(cup + 2, 1), entry.At(cup + 2, 2)};
        const qe::Vector2 bottom{entry.At(cup, 1), entry.At(cup, 2)};
        cv.Triangle(a, b, bottom, kCup);
        // Fills the corners beside the triangle up to the rim. The lowest 0.09 units are left to
        // the triangle's tip.
        cv.FillRect(a.x, bottom.y + 0.09f, b.x, a.y, kCup);
    }
    if (flag >= 0) {
        const qe::Vector2 f{entry.At(flag, 1), entry.At(flag, 2)};
        cv.Line(f, {f.x, f.y + 1.0f}, std::max(1.0f, frame.scale * 0.04f), kPole);
        cv.Triangle({f.x, f.y + 1.0f}, {f.x + 0.45f, f.y + 0.85f}, {f.x, f.y + 0.7f}, kFlag);
    }
    if (tee >= 0) {
        // The table holds the tee's point on the ground; the ball's centre rests a little above
        // it.
        const qe::Vector2 t{entry.At(tee, 1), entry.At(tee, 2) + qarvel::BallController::kRestHeightAboveTee};
        // A larger dark disc beneath the white one leaves a ring that sets the ball off from the
        // sky. The minimum radii keep both visible on small panels.
        cv.Disc(t, std::max(2.5f, frame.scale * 0.06f), kText);
        cv.Disc(t, std::max(1.5f, frame.scale * 0.05f), kBall);
    }
    // Font pixels grow with the panel: 7 at scale 60, 2 at scale 20, and never below 2, so that
    // labels stay readable.
    const int textSize = std::max(2, static_cast<int>(frame.scale / 8.0f));
    cv.Text(textSize * 2, textSize * 2, frame.label, textSize, kText);
}

}  // namespace qarvel
