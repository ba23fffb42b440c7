// Captions on the canvas: rendered once and reused, placed by alignment, wrapped, shrunk to fit,
// outlined, and reported while visible.
#include <gtest/gtest.h>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Tests/UI/UIProbe.h"
#include "Tests/UI/UITestKit.h"

using namespace qe;

namespace {

// 960 x 540: half the reference, so one pixel is two canvas units.
struct TextTest : ::testing::Test {
    // Member order matters: ui registers and loads its scene through game, and canvas is created
    // by ui, so each initialiser relies on the members above it.
    qe::GameDriver game{960, 540};
    uitest::UIScene ui{game};
    SceneObject* canvas = ui.Canvas();

    void SetUp() override {
        if (!game.ui.Resources().Fonts().Available()) GTEST_SKIP() << "no fonts on this machine";
    }
    // The rectangle is measured in canvas units from the bottom-left corner; at this fixture's
    // half scale {0, 0, 600, 100} covers 300 x 50 pixels. Without a parent the label goes on the
    // fixture's own canvas.
    Text* Label(const std::string& name, Rect units, const std::string& s, SceneObject* parent = nullptr) {
        auto* t = ui.At(name, parent ? parent : canvas, units)->AddComponent<Text>();
        t->text = s;
        return t;
    }
};

}  // namespace

TEST_F(TextTest, RendersAgainOnlyWhenWhatItShowsChanges) {
    Text* t = Label("label", {100, 100, 800, 200}, "Mini Golf");
    game.backend.Capture();
    game.RunFrames(3);
    game.backend.Capture();
    EXPECT_EQ(t->Redraws(), 1);
    EXPECT_EQ(t->PixelSize(), 20);  // 40 units at half scale

    // Colour, tint and fades are applied when drawing: no new picture.
    t->color = Color{1, 0, 0, 0.5f};
    t->gameObject->AddComponent<CanvasGroup>()->alpha = 0.3f;
    game.backend.Capture();
    EXPECT_EQ(t->Redraws(), 1);

    // The changes add up, so their order matters: "outline off" needs the Outline that "outline
    // on" added, and the twin label further down copies the state left at the end.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { t->text = "Mini Golf Qarvel"; }},
        {"size", [&] { t->fontSize = 60; }},
        {"weight", [&] { t->bold = true; }},
        {"outline on",
         [&] {
             t->gameObject->AddComponent<Outline>()->effectDistance = {4, -4};
         }},
        {"outline off", [&] { t->gameObject->GetComponent<Outline>()->SetEnabled(false); }},
        {"screen size",
         [&] {
             // Going from 960 x 540 to the full reference size doubles the canvas scale, so 60
             // units become 60 pixels instead of 30 and the old picture no longer fits.
             game.engine.screen = {1920, 1080};
         }},
    };
    int expected = 1;
    for (const Change& c : changes) {
        // The first capture after a change must redraw exactly once and the second not at all,
        // which is why expected goes up by one for two captures.
        c.apply();
        game.backend.Capture();
        game.backend.Capture();
        EXPECT_EQ(t->Redraws(), ++expected) << c.what;
    }

    // A second label with the same caption and look reuses the cached picture.
    const size_t cached = game.ui.Resources().Texts().Size();
    // To match, the twin must be bold and 60 units like the label, and it needs no Outline because
    // the label's is disabled by now. The label's red tint and fade may differ, as they are not
    // part of the picture. Redraws still counts 1 for a picture found in the cache.
    Text* twin = Label("twin", {100, 400, 800, 200}, t->text);
    twin->fontSize = t->fontSize;
    twin->bold = true;
    game.backend.Capture();
    EXPECT_EQ(game.ui.Resources().Texts().Size(), cached);
    EXPECT_EQ(twin->Redraws(), 1);
}

TEST_F(TextTest, AlignmentPlacesTheCaptionInItsRectangle) {
    // The label spans the whole screen; its ink must sit in the matching third each way.
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0..2, rows from the top
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0}, {TextAnchor::UpperRight, 2, 0},  {TextAnchor::MiddleCenter, 1, 1},
        {TextAnchor::LowerLeft, 0, 2}, {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::MiddleRight, 2, 1},
    };
    Text* t = Label("label", {0, 0, 1920, 1080}, "Qarvel");
    // Black differs from the sky by far more than the tolerance of 40 in InkAgainstSky, so the
    // letters count as ink.
    t->color = Color{0, 0, 0, 1};
    for (const Case& c : cases) {
        t->alignment = c.anchor;
        const uitest::Box ink = uitest::InkAgainstSky(game.backend.Capture());
        // An empty box still holds its starting limits, so its centre would mean nothing; stop
        // before using it.
        ASSERT_FALSE(ink.Empty());
        // A third of the frame is 320 x 180 pixels, so an ink centre at x 480 gives column 1 and
        // one beyond 640 gives column 2.
        EXPECT_EQ(static_cast<int>(ink.CentreX() / 320), c.column) << static_cast<int>(c.anchor);
        EXPECT_EQ(static_cast<int>(ink.CentreY() / 180), c.row) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, LineFeedsAndWrappingStayInsideTheWidth) {
    Text* one = Label("one", {0, 0, 1920, 1080}, "Qarvel");
    one->color = Color{0, 0, 0, 1};
    const uitest::Box single = uitest::InkAgainstSky(game.backend.Capture());
    one->text = "Qarvel\nGames";
    const uitest::Box two = uitest::InkAgainstSky(game.backend.Capture());
    // The factor of 1.6 asks for clearly more than one line of ink without tying the test to a
    // font's exact line spacing.
    EXPECT_GT(two.y1 - two.y0, 1.6f * (single.y1 - single.y0));

    // 400 units = 200 pixels wide, starting at pixel 100.
    one->gameObject->SetActive(false);
    // The first label is inactive by now; otherwise its ink would be part of the same bounding
    // box.
    Text* wrapped = Label("wrapped", {200, 0, 400, 1080}, "Share With Friends! Share With Friends!");
    wrapped->color = Color{0, 0, 0, 1};
    const uitest::Box box = uitest::InkAgainstSky(game.backend.Capture());
    EXPECT_GE(box.x0, 100);
    EXPECT_LE(box.x1, 300);
    EXPECT_GT(box.y1 - box.y0, 1.6f * (single.y1 - single.y0));
    wrapped->wrap = false;  // one long line instead, overflowing both sides
    const uitest::Box wide = uitest::InkAgainstSky(game.backend.Capture());
    EXPECT_GT(wide.x1 - wide.x0, 300);
}

TEST_F(TextTest, BestFitChoosesTheLargestSizeThatFits) {
    Text* t = Label("fit", {0, 0, 600, 100}, "Share With Friends!");  // 300 x 50 pixels
    t->bestFit = true;
    t->minSize = 10;
    t->maxSize = 200;
    game.backend.Capture();
    const int px = t->PixelSize();
    // Measures the label's current caption at a given pixel size, with 300 being the label's width
    // in pixels.
    auto measure = [&](int size) {
        return game.ui.Resources().Fonts().Measure(t->text,
                                                   CaptionStyle(size, false, TextAlign::Center, 300, 1, 0));
    };
    // The chosen size must fit and the next one up must not; for the larger one, exceeding either
    // the width or the height is enough.
    const TextSize at = measure(px), above = measure(px + 1);
    // maxSize is in canvas units, so 200 stands for 100 pixels here; a result below that shows the
    // rectangle set the size, not the limit.
    EXPECT_LT(px, 100);  // well under the 200 units asked for
    EXPECT_TRUE(at.width <= 300 && at.height <= 50);
    EXPECT_FALSE(above.width <= 300 && above.height <= 50);

    t->text = "Go";
    game.backend.Capture();
    EXPECT_GT(t->PixelSize(), px);
}

TEST_F(TextTest, OutlineDrawsInItsColourAroundTheLetters) {
    Text* t = Label("label", {0, 0, 1920, 1080}, "Qarvel");
    t->fontSize = 120;
    t->color = Color{1, 1, 1, 1};
    // Each call captures a new frame, so the count reflects the label as it is at that moment. The
    // first count of zero shows that neither the sky nor the white letters pass as red.
    auto reds = [&] {
        const Image frame = game.backend.Capture();
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                n += uitest::Near(uitest::PixelAt(frame, x, y), {255, 0, 0}, 30);
        return n;
    };
    EXPECT_EQ(reds(), 0);
    auto* outline = t->gameObject->AddComponent<Outline>();
    outline->effectColor = Color{1, 0, 0, 1};
    outline->effectDistance = {6, -6};
    EXPECT_GT(reds(), 200);
    outline->SetEnabled(false);
    EXPECT_EQ(reds(), 0);
}

TEST_F(TextTest, VisibleTextsListsWhatIsOnScreen) {
    // Of the seven labels only the first two may be listed. The others each drop out for a
    // different reason: no text, inactive object, disabled component, zero alpha, disabled canvas.
    Label("shown", {0, 0, 400, 100}, "Rate Us");
    Label("arabic", {0, 100, 400, 100}, "ءاقدصالا عم كراش");  // stored as the game shows it
    Label("empty", {0, 200, 400, 100}, "");
    Label("hidden", {0, 300, 400, 100}, "Age")->gameObject->SetActive(false);
    Label("disabled", {0, 400, 400, 100}, "Share")->SetEnabled(false);
    Label("clear", {0, 500, 400, 100}, "Games")->color.a = 0;
    SceneObject* off = ui.Canvas("off");
    Label("off canvas", {0, 0, 400, 100}, "Mathematics", off);
    off->GetComponent<Canvas>()->SetEnabled(false);
    const std::vector<std::string> want = {"Rate Us", "ءاقدصالا عم كراش"};
    EXPECT_EQ(game.engine.VisibleTexts(), want);
}
