// Cost of a durable Save() (one synced commit) and of opening a store at start-up.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Engine/Storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "qarvel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// A 200-character value, like the progress string, changed every time so each Save() writes.
void BM_SaveString200(benchmark::State& state) {
    ScratchFolder folder;
    qe::PlayerPrefs prefs(folder.path + "/prefs.db");
    std::string value(200, '-');
    unsigned long step = 0;
    for (auto _ : state) {
        const std::string count = std::to_string(++step);
        value.replace(0, count.size(), count);
        prefs.SetString("LvlsPrefs", value);
        if (!prefs.Save()) {
            state.SkipWithError("Save() failed");
        }
    }
}
BENCHMARK(BM_SaveString200)->Unit(benchmark::kMicrosecond);

// Opening an existing store holding the game's keys: integrity check plus loading every row.
void BM_OpenStore(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.path + "/prefs.db";
    {
        qe::PlayerPrefs prefs(path);
        prefs.SetString("LvlsPrefs", "3332" + std::string(196, '-'));
        prefs.SetString("LevelsTraining", "false");
        prefs.SetInt("StarsEndlessCounter", 1234);
        prefs.SetFloat("SoundVolume", 0.7f);
        prefs.SetString("PlayerConsent", "true");
        prefs.SetInt("PlayerAge", 21);
        prefs.SetInt("PanelGenderAndAge", 1);
        prefs.SetInt("RateApp", 1);
        prefs.SetInt("HouseAdsFirstStart", 1);
    }
    for (auto _ : state) {
        qe::PlayerPrefs prefs(path);
        benchmark::DoNotOptimize(prefs.GetString("LvlsPrefs"));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
