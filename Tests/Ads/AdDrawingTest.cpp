/*
 * Checks ad placement twice: first as plain numbers from BannerRect and LayOutFullScreenAd, then
 * as pixels and captions that LocalAdNetwork::Draw leaves in an in-memory picture. In the drawing
 * tests Tick moves loads and countdowns forward, and the fixture's Frame then draws one picture of
 * that state. Draw asks the fixture's label callback for each caption's texture; the callback
 * notes the text, so a test can check the wording in labels and the position by reading pixels.
 * State carries over between frames in the network, while the picture and the list of labels start
 * afresh.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Ads/AdLayout.h"
#include "Engine/Ads/LocalAdNetwork.h"

namespace qe::Ads {
namespace {

using ::testing::Contains;
using ::testing::Not;

TEST(AdLayout, BannersSitAtTheirAnchorsInDpScaledToTheScreen) {
    const AdSize adaptive = AdSize::AnchoredAdaptiveForCurrentOrientation(AdSize::FullWidth);
    struct Case {
        AdSize size;
        AdPosition position;
        int screenW, screenH;
        PixelRect expected;
    };
    // Each expected rectangle is the size in dp times the screen's scale, pushed to the anchor.
    // For the banner at the bottom of 1600 x 720 the scale is 2, so 320 x 50 dp becomes 640 x 100
    // px, x is (1600 - 640) / 2 = 480 and y is 720 - 100 = 620. The adaptive height depends on the
    // screen's height and not on the ad's width, so the 300 dp wide one is still 108 px high. A
    // screen without width gives an empty rectangle.
    const Case cases[] = {
        // 20:9 phone shape at 2 px per dp: 800 x 360 dp, adaptive height 15% of 360 dp = 54 dp.
        {adaptive, AdPosition::Bottom, 1600, 720, {0, 612, 1600, 108}},
        {AdSize::MediumRectangle(), AdPosition::TopRight, 1600, 720, {1000, 0, 600, 500}},
        {AdSize::Banner(), AdPosition::Bottom, 1600, 720, {480, 620, 640, 100}},
        {AdSize::Banner(), AdPosition::Top, 1600, 720, {480, 0, 640, 100}},
        // 4:3 is a tablet: 768 px high holds 600 dp, 1.28 px per dp.
        {AdSize::MediumRectangle(), AdPosition::TopRight, 1024, 768, {640, 0, 384, 320}},
        // 16:10 too; 16:9 is a phone.
        {AdSize::MediumRectangle(), AdPosition::TopRight, 1920, 1200, {1320, 0, 600, 500}},
        {AdSize::MediumRectangle(), AdPosition::TopRight, 1920, 1080, {1020, 0, 900, 750}},
        {adaptive, AdPosition::Bottom, 1024, 768, {0, 653, 1024, 115}},
        // A screen smaller than the ad: clipped to it, never off screen.
        {AdSize::MediumRectangle(), AdPosition::TopRight, 200, 150, {0, 0, 200, 150}},
        {AdSize::AnchoredAdaptiveForCurrentOrientation(300),
         AdPosition::BottomLeft,
         1600,
         720,
         {0, 612, 600, 108}},
        {AdSize::Banner(), AdPosition::Center, 0, 720, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.Describe() + " " + ToString(c.position) + " " + std::to_string(c.screenW) + "x" +
                     std::to_string(c.screenH));
        EXPECT_EQ(BannerRect(c.size, c.position, c.screenW, c.screenH), c.expected);
    }
}

TEST(AdLayout, FullScreenCloseButtonIsOnScreenAndClearOfTheTitle) {
    // The sizes run from wide phones through a tablet and a portrait screen down to 64 x 48, where
    // a fixed button size or margin would be the first to leave the screen. A button that is empty
    // or partly outside could not be pressed reliably, and the ad would then hold the screen.
    // Right and bottom edges are exclusive, so x + w may equal the screen width.
    for (auto [w, h] :
         std::vector<std::pair<int, int>>{{1600, 720}, {1280, 720}, {1024, 768}, {360, 800}, {64, 48}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const FullScreenAdLayout l = LayOutFullScreenAd(w, h);
        const PixelRect c = l.closeButton;
        EXPECT_FALSE(c.Empty());
        EXPECT_GE(c.x, 0);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.x + c.w, w);
        EXPECT_LE(c.y + c.h, h);
        EXPECT_GE(l.title.y, c.y + c.h);  // title below the close button's row
        EXPECT_EQ(l.screen, (PixelRect{0, 0, w, h}));
    }
}

// Renders into a plain surface with SDL's software renderer, so no window or video driver is needed.
class AdDrawing : public ::testing::Test {
protected:
    static constexpr int W = 800, H = 360;  // 1 px per dp

    // A failed ASSERT here makes GoogleTest skip the test body but still call TearDown, which is
    // why TearDown checks each pointer. The software renderer draws straight into the surface, so
    // the surface has to exist first and outlive it.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        // Every label is a small solid red block, so where text goes is visible in the picture.
        labelTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 20, 10);
        std::vector<Uint32> red(20 * 10, 0);
        for (auto& p : red)
            p = SDL_MapRGBA(surface->format, 255, 0, 0, 255);
        // The pitch is in bytes: 20 pixels of 4 bytes make rows of 80.
        SDL_UpdateTexture(labelTexture, nullptr, red.data(), 20 * 4);
        // The same texture is handed out for each text and stays owned by the fixture, so whoever
        // draws with it must not destroy it.
        label = [this](const std::string& text) {
            labels.push_back(text);
            return labelTexture;
        };
    }
    void TearDown() override {
        // The order matters: destroying a renderer also frees its textures, so the texture has to
        // go first or it would be freed twice. The surface goes last because the renderer still
        // points into it.
        if (labelTexture) SDL_DestroyTexture(labelTexture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    void Frame(LocalAdNetwork& net) {
        labels.clear();
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        // An unlikely colour set just before Draw shows whether Draw puts the renderer's draw
        // colour back. Without that, whatever is drawn after the ads would inherit their last
        // colour.
        SDL_SetRenderDrawColor(renderer, 1, 2, 3, 4);
        net.Draw(renderer, W, H, label);
        Uint8 r, g, b, a;
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        EXPECT_EQ((std::array<Uint8, 4>{r, g, b, a}), (std::array<Uint8, 4>{1, 2, 3, 4}));
    }

    std::array<Uint8, 3> Pixel(int x, int y) {
        Uint32 p = 0;
        SDL_Rect one{x, y, 1, 1};
        // Reads through the renderer, which also carries out drawing that is still queued. The
        // format asked for equals the surface's, so the surface's format can decode the value; the
        // pitch is 4 bytes for the single pixel.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &p, 4), 0);
        Uint8 r, g, b;
        SDL_GetRGB(p, surface->format, &r, &g, &b);
        return {r, g, b};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* labelTexture = nullptr;
    std::vector<std::string> labels;
    AdNetwork::LabelSource label;
};

constexpr std::array<Uint8, 3> kBackground{0, 0, 255};
constexpr std::array<Uint8, 3> kBannerFill{250, 250, 250};
constexpr std::array<Uint8, 3> kBadge{255, 193, 7};
constexpr std::array<Uint8, 3> kLabel{255, 0, 0};
// A banner's caption is tinted dark to read on its white: the red block times the tint.
constexpr std::array<Uint8, 3> kBannerLabel{69, 0, 0};
constexpr std::array<Uint8, 3> kFullScreen{38, 50, 56};

TEST_F(AdDrawing, LoadedVisibleBannersDrawAsLabelledBoxesAtTheirAnchors) {
    LocalAdNetwork net;
    auto adaptive = net.CreateBannerView(
        "a", AdSize::AnchoredAdaptiveForCurrentOrientation(AdSize::FullWidth), AdPosition::Bottom);
    auto mrec = net.CreateBannerView("m", AdSize::MediumRectangle(), AdPosition::TopRight);
    adaptive->LoadAd(AdRequest::Builder().Build());
    mrec->LoadAd(AdRequest::Builder().Build());
    Frame(net);
    EXPECT_EQ(Pixel(400, 340), kBackground);  // still loading: nothing drawn
    net.Tick(1.0f);
    Frame(net);
    // Adaptive: 800 x 54 at the bottom; medium rectangle: 300 x 250 in the top-right corner.
    EXPECT_EQ(Pixel(200, 330), kBannerFill);
    // The adaptive box covers y 306 to 360, so its middle is (400, 333) and the caption must be
    // there, while (200, 330) is far enough to the side to show plain fill. The medium rectangle
    // covers x 500 to 800 and y 0 to 250: its middle is (650, 125), and x = 495 is just outside.
    EXPECT_EQ(Pixel(400, 333), kBannerLabel);
    EXPECT_EQ(Pixel(3, 309), kBadge);
    EXPECT_EQ(Pixel(200, 300), kBackground);
    EXPECT_EQ(Pixel(560, 200), kBannerFill);
    EXPECT_EQ(Pixel(650, 125), kBannerLabel);
    EXPECT_EQ(Pixel(495, 100), kBackground);
    EXPECT_THAT(labels, Contains("Test ad 800x54"));
    EXPECT_THAT(labels, Contains("Test ad 300x250"));

    mrec->Hide();
    Frame(net);
    EXPECT_EQ(Pixel(560, 200), kBackground);
    EXPECT_EQ(Pixel(200, 330), kBannerFill);
}

TEST_F(AdDrawing, FullScreenAdCoversEverythingWithTitleCountdownAndClose) {
    LocalAdNetwork net;
    auto banner = net.CreateBannerView("a", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest::Builder().Build());
    std::unique_ptr<InterstitialAd> ad;
    InterstitialAd::Load(net, "i", AdRequest::Builder().Build(),
                         [&](std::unique_ptr<InterstitialAd> loaded, const std::optional<AdError>&) {
                             ad = std::move(loaded);
                             ad->Show();
                         });
    net.Tick(1.0f);  // loads and shows in the same frame
    Frame(net);
    EXPECT_EQ(Pixel(5, H - 5), kFullScreen);  // over the banner too
    EXPECT_EQ(Pixel(W / 2, H / 2), kLabel);   // the countdown
    EXPECT_THAT(labels, Contains("Test interstitial ad"));
    EXPECT_THAT(labels, Contains("Close in 5"));
    const PixelRect close = LayOutFullScreenAd(W, H).closeButton;
    // Sampled on the button's left edge, halfway down, to read the button's own colour rather than
    // a caption. The colour is what tells the player whether a press would close the ad, so it has
    // to change when the countdown ends.
    EXPECT_EQ(Pixel(close.x, close.y + close.h / 2), (std::array<Uint8, 3>{96, 125, 139}));  // not yet active

    // The countdown is rounded up: 4.5 of 5 seconds leave 0.5, shown as 1, so the text does not
    // reach zero while the button is still inactive. The second that loaded the ad was not counted
    // against it, or the first frame would have read 4.
    net.Tick(4.5f);
    Frame(net);
    EXPECT_THAT(labels, Contains("Close in 1"));
    net.Tick(0.5f);
    Frame(net);
    EXPECT_THAT(labels, Not(Contains("Close in 1")));
    EXPECT_EQ(Pixel(close.x, close.y + close.h / 2), (std::array<Uint8, 3>{250, 250, 250}));
}

}  // namespace
}  // namespace qe::Ads
