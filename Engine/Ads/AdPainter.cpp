/*
 * Paints ads onto an SDL renderer using filled rectangles and text textures fetched through a
 * callback. Both public functions return early on a null renderer or an empty area, then hold a
 * DrawStateGuard while they paint from back to front, because later shapes cover earlier ones.
 * Positions come from the caller's rectangles; only inner details such as borders, the badge and
 * the text box are worked out here.
 */
#include "Engine/Ads/AdPainter.h"

#include <SDL.h>

#include <algorithm>

namespace qe::Ads {

namespace {

struct Rgba {
    Uint8 r, g, b, a;
};

constexpr Rgba kBannerFill{250, 250, 250, 255};
constexpr Rgba kBannerBorder{144, 164, 174, 255};
constexpr Rgba kBadge{255, 193, 7, 255};
constexpr Rgba kBannerText{69, 90, 100, 255};
constexpr Rgba kLightText{255, 255, 255, 255};
constexpr Rgba kFullScreenFill{38, 50, 56, 255};
constexpr Rgba kCloseActive{250, 250, 250, 255};
constexpr Rgba kCloseInactive{96, 125, 139, 255};

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

void Fill(SDL_Renderer* renderer, const PixelRect& r, Rgba c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_Rect s = ToSdl(r);
    SDL_RenderFillRect(renderer, &s);
}

void Frame(SDL_Renderer* renderer, const PixelRect& r, int thickness, Rgba c) {
    // Half the shorter side is the thickest useful border, since opposite strips would overlap
    // beyond it. The outer max keeps at least one pixel even when that half rounds down to 0.
    thickness = std::max(1, std::min(thickness, std::min(r.w, r.h) / 2));
    Fill(renderer, {r.x, r.y, r.w, thickness}, c);
    Fill(renderer, {r.x, r.y + r.h - thickness, r.w, thickness}, c);
    Fill(renderer, {r.x, r.y, thickness, r.h}, c);
    Fill(renderer, {r.x + r.w - thickness, r.y, thickness, r.h}, c);
}

// Puts the text's texture in the box, scaled down to fit and centred, keeping its proportions. The
// captions come white; the colour tints them.
void Text(SDL_Renderer* renderer, const PixelRect& box, const std::string& text,
          const AdNetwork::LabelSource& label, Rgba colour = kLightText) {
    // A missing label source or texture only leaves the text out; the shapes around it are still
    // painted.
    if (text.empty() || !label || box.Empty()) return;
    SDL_Texture* texture = label(text);
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    // The 1.0 in the list means text is shrunk but never enlarged. A 400x50 texture in a 200x40
    // box gets min(1, 0.5, 0.8) = 0.5 and is drawn at 200x25.
    const float scale = std::min({1.0f, static_cast<float>(box.w) / static_cast<float>(tw),
                                  static_cast<float>(box.h) / static_cast<float>(th)});
    const int w = std::max(1, static_cast<int>(static_cast<float>(tw) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(th) * scale));
    SDL_Rect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    Uint8 r = 255, g = 255, b = 255;
    // The tint is a property of the texture, not of the draw call, so it is read first and put
    // back after the copy. Otherwise a cached caption would keep this colour the next time it is
    // used.
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_SetTextureColorMod(texture, r, g, b);  // the texture is the caller's
}

// A cross of square dots: thick diagonal strokes with nothing but rectangles.
void Cross(SDL_Renderer* renderer, const PixelRect& box, Rgba c) {
    // Only the width is used for both axes, so the box has to be square for the cross to be
    // centred. A box 144 wide gives an inset of 36, a span of 72 and dots of 12 pixels; each step
    // moves one pixel, so neighbouring dots overlap into a solid stroke.
    const int inset = box.w / 4;
    const int span = box.w - 2 * inset;
    const int dot = std::max(2, box.w / 12);
    if (span <= 0) return;
    for (int i = 0; i <= span; ++i) {
        Fill(renderer, {box.x + inset + i - dot / 2, box.y + inset + i - dot / 2, dot, dot}, c);
        Fill(renderer, {box.x + inset + span - i - dot / 2, box.y + inset + i - dot / 2, dot, dot}, c);
    }
}

// Leaves the renderer's colour and blend mode as the caller had them.
class DrawStateGuard {
public:
    // Saves the state before switching to alpha blending, and the destructor restores it on every
    // way out of the scope. Copying is deleted because a second copy would restore the state
    // again, at the wrong time.
    explicit DrawStateGuard(SDL_Renderer* r) : renderer(r) {
        SDL_GetRenderDrawColor(renderer, &c.r, &c.g, &c.b, &c.a);
        SDL_GetRenderDrawBlendMode(renderer, &blend);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~DrawStateGuard() {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    DrawStateGuard(const DrawStateGuard&) = delete;
    DrawStateGuard& operator=(const DrawStateGuard&) = delete;

private:
    SDL_Renderer* renderer;
    Rgba c{};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

}  // namespace

void PaintBanner(SDL_Renderer* renderer, const PixelRect& rect, const std::string& text,
                 const AdNetwork::LabelSource& label) {
    if (!renderer || rect.Empty()) return;
    DrawStateGuard guard(renderer);
    Fill(renderer, rect, kBannerFill);
    // The parts scale with the banner's height. At 150 pixels the border is 6, the badge 60x30 and
    // its padding 6, which leaves 48x18 for the badge's text.
    const int border = std::max(1, rect.h / 25);
    Frame(renderer, rect, border, kBannerBorder);
    // The small "Ad" badge every real banner carries in a corner.
    const int badgeH = std::max(4, rect.h / 5);
    const PixelRect badge{rect.x + border, rect.y + border, badgeH * 2, badgeH};
    Fill(renderer, badge, kBadge);
    const int pad = std::max(1, badgeH / 5);
    Text(renderer, {badge.x + pad, badge.y + pad, badge.w - 2 * pad, badge.h - 2 * pad}, "Ad", label);
    // Leaving a badge height free above and below keeps the centred text clear of the badge. At
    // height 150 the text is 60 high and starts 45 down, while the badge ends at 36; the second
    // limit matters on very low banners, where the badge stops shrinking at 4 pixels.
    const int textH = std::max(1, std::min(rect.h * 2 / 5, rect.h - 2 * badgeH));
    Text(renderer, {rect.x + rect.w / 20, rect.y + (rect.h - textH) / 2, rect.w * 9 / 10, textH}, text, label,
         kBannerText);
}

void PaintFullScreenAd(SDL_Renderer* renderer, const FullScreenAdLayout& layout, const std::string& title,
                       const std::string& countdown, bool closeActive, const AdNetwork::LabelSource& label) {
    if (!renderer || layout.screen.Empty()) return;
    DrawStateGuard guard(renderer);
    Fill(renderer, layout.screen, kFullScreenFill);
    Text(renderer, layout.title, title, label);
    Text(renderer, layout.countdown, countdown, label);
    // The colour is the only sign of whether the button works yet; the caller decides that and
    // passes it in.
    const Rgba c = closeActive ? kCloseActive : kCloseInactive;
    Frame(renderer, layout.closeButton, std::max(2, layout.closeButton.w / 16), c);
    Cross(renderer, layout.closeButton, c);
}

}  // namespace qe::Ads
