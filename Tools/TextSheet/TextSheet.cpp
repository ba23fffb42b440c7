// text_sheet [out.png [scale]]: captions in every script, plain, bold, outlined and wrapped, on the game's
// light panel over the sky, so shaping, fallback and alignment can be judged by eye.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/UI/Text/FontLibrary.h"
#include "Engine/UI/Text/Unicode.h"

namespace {

// The game stores right-to-left captions reversed; do the same here to show them as players see them.
std::string Reversed(const std::string& utf8) {
    // Reversal works on code points, since reversing bytes would break multi-byte characters.
    // Combining marks, as in the pointed Hebrew sample, end up ahead of their letters.
    std::u32string text = qe::text::DecodeUtf8(utf8);
    return qe::text::EncodeUtf8(std::u32string(text.rbegin(), text.rend()));
}

// An RGBA canvas stored row by row from the top. It begins as all zeros, so Fill comes first to
// give an opaque background, then Panel and Draw blend over it.
struct SheetPicture {
    int width, height;
    std::vector<std::uint8_t> rgba;  // straight alpha, opaque background

    // Widening w first keeps the whole product in size_t instead of int.
    SheetPicture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {}

    void Blend(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, float a) {
        // Pixels off the canvas are dropped here, so Panel and Draw need no clipping of their own.
        if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
        std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        // Moves each channel towards the new colour by the fraction a, which must not exceed 1.
        // Panel white over the sky's red of 143 gives 143 + 112 * 0.92, stored as 246.
        p[0] = static_cast<std::uint8_t>(p[0] + (r - p[0]) * a);
        p[1] = static_cast<std::uint8_t>(p[1] + (g - p[1]) * a);
        p[2] = static_cast<std::uint8_t>(p[2] + (b - p[2]) * a);
        p[3] = 255;
    }
    void Fill(std::uint32_t rgb) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Blend(x, y, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 1);
    }
    // A panel with rounded corners, white at 92%, as the game's panels are.
    void Panel(int x0, int y0, int w, int h, int radius) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                // dx and dy measure how far the pixel lies outside the inner rectangle, and are 0
                // within it. Only in the corners are both above 0, so only there does the circle
                // test cut. With radius 28 the corner pixel has 28 and 28: 1568 is more than 784,
                // so it stays sky.
                int dx = std::max({x0 + radius - x, 0, x - (x0 + w - 1 - radius)});
                int dy = std::max({y0 + radius - y, 0, y - (y0 + h - 1 - radius)});
                if (dx * dx + dy * dy <= radius * radius) Blend(x, y, 255, 255, 255, 0.92f);
            }
        }
    }
    void Draw(const qe::Image& image, int x0, int y0) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                Blend(x0 + x, y0 + y, p[0], p[1], p[2], p[3] / 255.0f);
            }
        }
    }
};

struct Sample {
    std::string text;
    qe::TextStyle style;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "text_sheet.png";
    // Text that is not a number reads as 0 and is clamped to 0.25.
    const float scale = argc > 2 ? std::clamp(std::strtof(argv[2], nullptr), 0.25f, 4.0f) : 1.0f;
    qe::FontLibrary fonts;
    if (!fonts.Available()) {
        std::fprintf(stderr, "text_sheet: no fonts found\n");
        return 1;
    }

    // Each style starts as a copy of an earlier one, so the order matters: plain is scaled before
    // the others are taken from it. Sizes set afresh further down must be multiplied by scale
    // again.
    qe::TextStyle plain;
    plain.sizePx *= scale;
    plain.align = qe::TextAlign::Left;
    qe::TextStyle bold = plain;
    bold.bold = true;
    qe::TextStyle outlined = bold;
    outlined.outline = true;
    outlined.outlinePx = 3 * scale;
    outlined.r = 0xFF, outlined.g = 0xC1, outlined.b = 0x07;
    outlined.outlineR = 0x26, outlined.outlineG = 0x32, outlined.outlineB = 0x38;
    qe::TextStyle wrapped = plain;
    wrapped.wrapWidthPx = static_cast<int>(240 * scale);
    wrapped.sizePx = 28 * scale;
    qe::TextStyle narrow = wrapped;
    narrow.wrapWidthPx = static_cast<int>(150 * scale);
    narrow.align = qe::TextAlign::Right;
    qe::TextStyle centered = bold;
    centered.align = qe::TextAlign::Center;

    // The canvas width below is worked out for exactly two columns, so adding a third means
    // changing that sum too.
    const std::vector<std::vector<Sample>> columns = {
        {
            {"Share With Friends!", bold},
            {"Mit Freunden teilen", plain},
            {"Tuổi tác · Đánh giá chúng tôi", plain},
            {"Ohodnoťte nás · Zdieľať s kamarátmi", plain},
            {"Įvertinkite mus · Žibintuvėlis", plain},
            {"Βαθμολογήστε μας", plain},
            {"Поделиться с друзьями", plain},
            {"¿ Internet ?  İnternet ?", plain},
            {"Qarvel\nSpiele", centered},
            {"Podziel się z przyjaciółmi", wrapped},
            {"Package 1 completed", outlined},
        },
        {
            {Reversed("شارك مع الاصدقاء"), bold},
            {Reversed("اكتملت الحزمة 1"), plain},
            {Reversed("إنترنت ؟"), plain},
            {Reversed("לשתף עם חברים"), plain},
            {Reversed("לַחֲלוֹק · מָתֵימָטִיקָה"), plain},
            {"ให้คะแนนเรา · แพ็กเกจ 1 เสร็จสมบูรณ์", plain},
            {"Qarvel\n游戏类 · 遊戲類", centered},
            {"私たちを評価してください", plain},
            {"インターネット ？", plain},
            {"친구들과 공유 · 인터넷 ?", plain},
            {Reversed("شارك مع الاصدقاء"), narrow},
            {"パッケージ1が完了しました", outlined},
        },
    };

    // Column width and gap follow the scale; the margin stays at 40 pixels.
    const int columnWidth = static_cast<int>(720 * scale), margin = 40, gap = static_cast<int>(14 * scale);
    std::vector<int> heights;
    // A first pass only measures, because the canvas size must be known before anything is drawn.
    // It adds the same gap after each sample as the drawing pass, so the two must be changed
    // together.
    for (const auto& column : columns) {
        int h = 0;
        for (const Sample& s : column)
            h += fonts.Measure(s.text, s.style).height + gap;
        heights.push_back(h);
    }
    // The tallest column sets the panel height, with one margin above and one below inside the
    // panel.
    const int panelH = *std::max_element(heights.begin(), heights.end()) + 2 * margin;
    SheetPicture canvas(2 * columnWidth + 3 * margin, panelH + 2 * margin);
    canvas.Fill(0x8FD3F4);
    canvas.Panel(margin, margin, canvas.width - 2 * margin, panelH, 28);

    for (size_t c = 0; c < columns.size(); ++c) {
        // One margin lies outside the panel and one inside it, so at scale 1 the columns start at
        // 80 and 840.
        const int x0 = 2 * margin + static_cast<int>(c) * (columnWidth + margin);
        int y = 2 * margin;
        for (const Sample& s : columns[c]) {
            qe::Image image = fonts.Render(s.text, s.style);
            canvas.Draw(image, x0, y);
            y += image.height + gap;
        }
    }

    // The surface uses the canvas pixels in place without copying them, so canvas must outlive it.
    // Freeing the surface leaves those pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.rgba.data(), canvas.width, canvas.height,
                                                              32, canvas.width * 4, SDL_PIXELFORMAT_RGBA32);
    // A null surface skips the save and takes the same error path, where SDL_FreeSurface accepts
    // null.
    if (!surface || IMG_SavePNG(surface, out.c_str()) != 0) {
        std::fprintf(stderr, "text_sheet: could not write %s: %s\n", out.c_str(), SDL_GetError());
        SDL_FreeSurface(surface);
        return 1;
    }
    SDL_FreeSurface(surface);
    std::printf("%s: %dx%d\n", out.c_str(), canvas.width, canvas.height);
    return 0;
}
