// endless_frame: for many seeds, the first endless course of a run with that seed in the game scene
// on one screen shape, and the share of them that show the tee, the ball, the cup and the whole flag:
// with the scene's camera as it stands and with the camera the game fits to the course.
//
//   endless_frame [--seeds N] [--screen WxH]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"

namespace {

std::pair<float, float> PictureSpanY(const qe::SceneObject* o) {
    const float y = o->transform().Position().y;
    const auto* r = o->GetComponent<qe::SpriteRenderer>();
    if (!r || !r->sprite) return {y, y};
    const float h = r->sprite->WorldHeight() * o->transform().LossyScale().y;
    return {y - h * r->sprite->pivotY, y + h * (1 - r->sprite->pivotY)};
}

}  // namespace

int main(int argc, char** argv) {
    long seeds = 10000;
    int width = 1600, height = 720;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seeds" && i + 1 < argc) {
            seeds = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--screen" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else {
            std::fprintf(stderr, "usage: endless_frame [--seeds N] [--screen WxH]\n");
            return 2;
        }
    }
    if (seeds <= 0 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "endless_frame: --seeds and --screen take positive numbers\n");
        return 2;
    }
    qe::GameDriver game{width, height, 1, qarvel::RegisterGameScenes};
    long before = 0, after = 0, moved = 0;
    for (long s = 1; s <= seeds; ++s) {
        qarvel::RunState::Reset();
        game.engine.random.Seed(static_cast<std::uint32_t>(s));
        qarvel::ApplyStartOptions({.course = 0, .endless = true});
        game.Load("MainScene");
        const qe::Camera* cam = game.engine.mainCamera;
        if (!cam) return 1;
        const float y = cam->gameObject->transform().Position().y;
        const float half = cam->orthographicSize;
        // 0.8 is the scene's own camera height (MainScene), where the camera stood before the fit.
        if (y != 0.8f) ++moved;
        bool inNow = true, inBefore = true;
        for (const char* name :
             {"GolfBallPivotPoint", "GolfBall", "GolfBallRing", "BallInTheHoleChecker", "FlagYellow"}) {
            const qe::SceneObject* o = game.Object(name);
            if (!o) return 1;
            const auto [lo, hi] = PictureSpanY(o);
            inNow = inNow && lo >= y - half && hi <= y + half;
            inBefore = inBefore && lo >= 0.8f - half && hi <= 0.8f + half;
        }
        before += inBefore;
        after += inNow;
    }
    const double n = static_cast<double>(seeds);
    std::printf(
        "%dx%d, %ld seeds: all on screen with the scene's camera %.2f%%, with the fitted camera %.2f%% "
        "(camera moved on %.2f%%)\n",
        width, height, seeds, 100.0 * before / n, 100.0 * after / n, 100.0 * moved / n);
    return after == seeds ? 0 : 1;
}
