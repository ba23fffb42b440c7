// The interface effects: colour cycles on game time, a colour picked per showing, flip-books on real time.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Assets/Scripts/ScriptsCanvasUI/ColorChange.h"
#include "Assets/Scripts/ScriptsCanvasUI/ColorChangeOnce.h"
#include "Assets/Scripts/ScriptsHouseAds/SpritesAnim.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {
namespace {

// The half-transparent third colour makes the fades that touch it check alpha as well as the
// colour channels.
const qe::Color kA{1, 0, 0, 1}, kB{0, 1, 0, 1}, kC{0, 0, 1, 0.5f};

// One object with an image and a label, hidden until shown, and the effect `T` on it.
template <typename T>
struct EffectRig {
    qe::GameDriver game{320, 240};
    qe::SceneObject* object = nullptr;
    qe::UIImage* image = nullptr;
    qe::Text* text = nullptr;
    T* effect = nullptr;
    // The scene builder captures this and stores raw pointers into the rig, so a rig has to stay
    // where it was built. The tests use those pointers straight after construction, which is why
    // the scene is loaded and run for a frame here.
    EffectRig() {
        game.engine.scenes.Register("Rig", [this](qe::Scene& scene) {
            object = scene.CreateObject("Effect");
            // Inactive before the effect is added, so a test can fill in the effect's fields
            // before the first Show().
            object->SetActive(false);
            image = object->AddComponent<qe::UIImage>();
            text = object->AddComponent<qe::Text>();
            effect = object->AddComponent<T>();
        });
        game.Load("Rig");
        game.RunFrames(1);
    }
    void Show() { object->SetActive(true); }
    void Hide() { object->SetActive(false); }
};

// At 60 frames a second a two-second fade moves a full channel by 1/120, about 0.008, per frame,
// so 0.02 forgives two frames of drift but not three.
void ExpectColour(qe::Color got, qe::Color want) {
    EXPECT_NEAR(got.r, want.r, 0.02f);
    EXPECT_NEAR(got.g, want.g, 0.02f);
    EXPECT_NEAR(got.b, want.b, 0.02f);
    EXPECT_NEAR(got.a, want.a, 0.02f);
}

// Not clamped: t = 0 gives a, t = 1 gives b. Mix(kB, kC, 0.5) is {0, 0.5, 0.5, 0.75}.
qe::Color Mix(qe::Color a, qe::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

TEST(ColorChange, FadesThroughTheCycleAndBackToTheFirst) {
    EffectRig<ColorChange> rig;
    rig.effect->imagePanelColoring = rig.image;
    rig.effect->textColoring = rig.text;
    rig.effect->colors = {kA, kB, kC};
    rig.Show();
    rig.game.RunFrames(60);  // one second
    ExpectColour(rig.image->color, Mix(kA, kB, 0.5f));
    ExpectColour(rig.text->color, Mix(kA, kB, 0.5f));
    // 122 frames in all are 2.033 s: the first two-second leg is over and 0.033 / 2 = 1/60 of the
    // next one is done.
    rig.game.RunFrames(62);  // just over two seconds: at B, on the way to C
    EXPECT_EQ(rig.effect->currentIndex, 1);
    EXPECT_EQ(rig.effect->nextIndex, 2);
    ExpectColour(rig.image->color, Mix(kB, kC, 1.0f / 60));
    // 302 frames are 5.033 s. The third leg began at 4 s, so 1.033 / 2 = 0.5 + 1/60 of it is done,
    // and the next index has wrapped to 0.
    rig.game.RunFrames(60 * 2 + 60);  // from C halfway back to A
    EXPECT_EQ(rig.effect->currentIndex, 2);
    EXPECT_EQ(rig.effect->nextIndex, 0);
    ExpectColour(rig.image->color, Mix(kC, kA, 0.5f + 1.0f / 60));
}

TEST(ColorChange, HoldsWhilePausedGoesOnWhereItStoppedAndColoursOnlyWhatItHas) {
    EffectRig<ColorChange> rig;
    rig.effect->textColoring = rig.text;  // no image
    rig.effect->colors = {kA, kB};
    rig.image->color = kC;
    rig.Show();
    rig.game.RunFrames(30);
    const qe::Color quarter = rig.text->color;
    ExpectColour(quarter, Mix(kA, kB, 0.25f));
    rig.game.engine.time.timeScale = 0;
    // Two seconds of frames, a whole leg if the fade ran on real time.
    rig.game.RunFrames(120);
    ExpectColour(rig.text->color, quarter);
    rig.game.engine.time.timeScale = 1;
    rig.Hide();
    rig.game.RunFrames(10);
    rig.Show();
    // 30 frames before and 30 after make half a leg. Had the 10 hidden frames counted, the mix
    // would be 0.58, well outside the tolerance.
    rig.game.RunFrames(30);
    ExpectColour(rig.text->color, Mix(kA, kB, 0.5f));
    ExpectColour(rig.image->color, kC);  // untouched
}

TEST(ColorChangeOnce, EachShowingPicksOneOfTheColours) {
    EffectRig<ColorChangeOnce> rig;
    rig.effect->imageColor = rig.image;
    rig.effect->colors = {kA, kB, kC};
    std::set<int> picked;
    for (int i = 0; i < 40; ++i) {
        rig.Show();
        // No frame runs between Show() and this read, so the pick and the colouring have to happen
        // during activation itself.
        const int idx = rig.effect->rndColorIdx;
        ASSERT_GE(idx, 0);
        ASSERT_LT(idx, 3);
        ExpectColour(rig.image->color, rig.effect->colors[static_cast<size_t>(idx)]);
        picked.insert(idx);
        rig.Hide();
    }
    // With even picks, 40 showings miss one of three colours about once in four million runs.
    EXPECT_EQ(picked.size(), 3u);
}

// The sprites are blank but separate objects, so comparing pointers tells which one is shown.
std::vector<std::shared_ptr<qe::Sprite>> Frames(int n) {
    std::vector<std::shared_ptr<qe::Sprite>> frames;
    for (int i = 0; i < n; ++i)
        frames.push_back(std::make_shared<qe::Sprite>());
    return frames;
}

TEST(SpritesAnim, FlipsOnRealTimeAlsoWhilePausedAndStartsAgainWhenShown) {
    EffectRig<SpritesAnim> rig;
    rig.effect->imgContainer = rig.image;
    rig.effect->sprites = Frames(3);
    rig.effect->animInterval = 0.1f;
    rig.Show();
    EXPECT_EQ(rig.image->sprite, rig.effect->sprites[0]);
    rig.game.engine.time.timeScale = 0;  // the pause menu
    std::vector<int> shown;
    // The product is 48 frames. Even if each flip takes 7 frames instead of 6, six flips fit,
    // which with the starting sprite gives the 7 entries expected below.
    for (int frame = 0; frame < 60 * 4 / 10 * 2; ++frame) {  // 0.8 s
        rig.game.RunFrames(1);
        const int counter = rig.effect->spriteCounter;
        if (shown.empty() || shown.back() != counter) shown.push_back(counter);
        EXPECT_EQ(rig.image->sprite, rig.effect->sprites[static_cast<size_t>(counter)]);
    }
    // A frame every 0.1 s (rounded up to the next frame), round and round.
    EXPECT_GE(shown.size(), 7u);
    // The recorded counters must run 0, 1, 2, 0 and so on, so a skipped or repeated sprite fails
    // here.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], static_cast<int>(i % 3));
    rig.Hide();
    rig.Show();
    EXPECT_EQ(rig.effect->spriteCounter, 0);
    EXPECT_EQ(rig.image->sprite, rig.effect->sprites[0]);
}

TEST(SpritesAnim, WithoutSpritesItLeavesTheImageAloneAndARandomStartStaysInRange) {
    EffectRig<SpritesAnim> rig;
    rig.effect->imgContainer = rig.image;
    auto own = std::make_shared<qe::Sprite>();
    rig.image->sprite = own;
    rig.Show();
    rig.game.RunSeconds(1);
    EXPECT_EQ(rig.image->sprite, own);

    // Hidden before the fields change, because the starting sprite is chosen when the object is
    // shown.
    rig.Hide();
    rig.effect->sprites = Frames(4);
    rig.effect->randomIdxStart = true;
    std::set<int> starts;
    for (int i = 0; i < 40; ++i) {
        rig.Show();
        starts.insert(rig.effect->spriteCounter);
        EXPECT_EQ(rig.image->sprite, rig.effect->sprites[static_cast<size_t>(rig.effect->spriteCounter)]);
        rig.Hide();
    }
    EXPECT_GT(starts.size(), 1u);
    // A std::set is sorted, so rbegin is the highest start seen; with four sprites the last valid
    // index is 3.
    EXPECT_LE(*starts.rbegin(), 3);
}

}  // namespace
}  // namespace qarvel
