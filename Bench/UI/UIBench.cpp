// The interface's share of a frame on a busy screen: a course menu of 9 buttons, each with a number,
// a padlock or three stars, over a panel with tabs, totals and a slider (about 120 elements).
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UISystem.h"

namespace {

using namespace qe;

// Built on the first call and kept until the process ends, so one library serves the menus of all
// the benchmarks and outlives each of them.
qe::FontLibrary& Fonts() {
    static qe::FontLibrary fonts;
    return fonts;
}

// The RectTransform goes on before the caller adds an image, button or text, so every element made
// here has one to be placed by. Offsets are from the parent's centre anchor.
SceneObject* Pinned(Scene& s, SceneObject* parent, Vector2 offset, Vector2 size) {
    SceneObject* o = s.CreateObject("e", parent);
    o->AddComponent<RectTransform>()->Pin({0.5f, 0.5f}, offset, size);
    return o;
}

Text* Label(Scene& s, SceneObject* parent, Vector2 offset, Vector2 size, const std::string& text) {
    auto* t = Pinned(s, parent, offset, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = 44;
    return t;
}

// The order of the members matters: the backend and the interface are built on the engine, so it
// is declared first, made first and destroyed last.
struct Menu {
    Engine engine;
    HeadlessBackend backend{engine, 1920, 1080};
    UISystem ui{engine, Fonts};
    Text* counter = nullptr;

    Menu() {
        // The builder keeps this pointer and fills in counter through it, so a Menu has to stay
        // where it was made. Until the scene is loaded, counter is null.
        engine.scenes.Register("Menu", [this](Scene& s) {
            SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            SceneObject* panel = Pinned(s, canvas, {0, 0}, {1500, 900});
            panel->AddComponent<CanvasGroup>();
            panel->AddComponent<UIImage>()->cornerRadius = 44;
            for (int tab = 0; tab < 3; ++tab) {
                SceneObject* b = Pinned(s, panel, {-400.0f + 400.0f * tab, 380}, {360, 90});
                b->AddComponent<UIImage>()->cornerRadius = 45;
                b->AddComponent<Button>();
                Label(s, b, {0, 0}, {320, 80}, tab == 2 ? "Endless" : "Pack " + std::to_string(tab + 1));
            }
            for (int i = 0; i < 9; ++i) {
                // Row by row from the top left: i = 5 gives column 2, row 1, so the button sits at
                // (420, -20).
                const int column = i % 3, row = i / 3;
                const Vector2 at{-420.0f + 420.0f * static_cast<float>(column),
                                 180.0f - 200.0f * static_cast<float>(row)};
                SceneObject* b = Pinned(s, panel, at, {360, 170});
                b->AddComponent<UIImage>()->cornerRadius = 30;
                b->AddComponent<Button>();
                Label(s, b, {0, 25}, {200, 80}, std::to_string(i + 1));
                for (int k = 0; k < 3; ++k) {
                    auto* star = Pinned(s, b, {-70.0f + 70.0f * k, -45}, {56, 56})->AddComponent<UIImage>();
                    star->icon = Procedural::IconId::Star;
                }
                auto* lock = Pinned(s, b, {140, 50}, {48, 48})->AddComponent<UIImage>();
                lock->icon = Procedural::IconId::Padlock;
            }
            counter = Label(s, panel, {0, -400}, {600, 80}, "0");
            SceneObject* track = Pinned(s, panel, {500, -400}, {300, 40});
            track->AddComponent<UIImage>()->cornerRadius = 20;
            track->AddComponent<Slider>();
        });
        engine.scenes.LoadSceneNow("Menu");
        // Has to follow the load, or there would be nothing to draw. It keeps the first drawing's
        // extra work out of the timed loops.
        backend.Capture();  // pictures made once
    }
};

// Routing one pointer move and updating the buttons' looks: the cost paid every frame.
void BM_RouteInput(benchmark::State& state) {
    Menu menu;
    float x = 0;
    for (auto _ : state) {
        // Moves 7 pixels a pass, so the pointer keeps crossing on and off buttons. It climbs to
        // 1904, the first step above 1900, then restarts at 0, staying inside the 1920-pixel
        // width.
        x = x > 1900 ? 0 : x + 7;
        // Queued before BeginFrame so that this pass's input holds the move when AfterInput routes
        // it.
        menu.engine.input.Queue({InputEvent::Type::PointerMove, x, 540});
        menu.engine.input.BeginFrame();
        menu.ui.AfterInput();
        benchmark::DoNotOptimize(menu.ui.Pressed());
    }
}
BENCHMARK(BM_RouteInput);

// Drawing the menu into a 1920 x 1080 software target, without the pictures changing.
void BM_DrawMenu(benchmark::State& state) {
    Menu menu;
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.backend.Capture());
}
BENCHMARK(BM_DrawMenu)->Unit(benchmark::kMillisecond);

// A caption whose text changes every frame (a counter): one new picture per frame.
void BM_ChangingCaption(benchmark::State& state) {
    Menu menu;
    int n = 0;
    for (auto _ : state) {
        // The number only grows, so no caption repeats and a picture kept from an earlier pass
        // can't serve.
        menu.counter->text = std::to_string(++n);
        // Prepared directly, without a Capture, so the time is the caption's own and not the whole
        // menu's.
        menu.counter->Prepare(menu.ui.Resources(),
                              menu.counter->gameObject->GetComponent<RectTransform>()->Space());
    }
}
BENCHMARK(BM_ChangingCaption)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
