// Endless mode played headless for a long time, one shot every `every` frames, printing the bytes
// of heap in use after each block of shots: a long play must keep it flat.
//
//   long_play [--shots N] [--every FRAMES] [--report SHOTS] [--seed S] [--next SHOTS]
//
// With --next, a new endless course is loaded after that many shots, as the next button does.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Driver/GameDriver.h"
#include "Engine/Render/Camera.h"

namespace {

long long HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

}  // namespace

int main(int argc, char** argv) {
    int shots = 1000, every = 600, report = 100, next = 0;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const int v = std::atoi(argv[i + 1]);
        if (a == "--shots")
            shots = v;
        else if (a == "--every")
            every = v;
        else if (a == "--report")
            report = v;
        else if (a == "--seed")
            seed = static_cast<unsigned>(v);
        else if (a == "--next")
            next = v;
    }
    qe::GameDriver game(1600, 720, seed, qarvel::RegisterGameScenes);
    qarvel::StartOptions start;
    start.endless = true;
    qarvel::ApplyStartOptions(start);
    game.Load(qarvel::SceneNames::MainScene);
    long long first = -1;
    std::printf("%8s %12s %12s %8s %10s\n", "shots", "heap bytes", "per shot", "loads", "frames");
    for (int s = 1; s <= shots; ++s) {
        game.RunFrames(every - 20);
        // The same pull as a replay would make: from the middle, back and down.
        game.PressScreen({800, 360});
        game.RunFrames(5);
        game.MoveScreen({700, 300});
        game.RunFrames(5);
        game.MoveScreen({600, 240});
        game.RunFrames(5);
        game.ReleaseScreen({600, 240});
        game.RunFrames(5);
        if (next > 0 && s % next == 0) {
            game.engine.scenes.LoadScene(qarvel::SceneNames::MainScene);
            game.RunFrames(1);
        }
        if (s % report == 0) {
            malloc_trim(0);
            const long long now = HeapInUse();
            if (first < 0) first = now;
            std::printf("%8d %12lld %12.1f %8lld %10lld\n", s, now,
                        s > report ? static_cast<double>(now - first) / (s - report) : 0.0,
                        game.engine.scenes.LoadCount(), game.engine.time.frameCount);
            std::fflush(stdout);
        }
    }
    return 0;
}
