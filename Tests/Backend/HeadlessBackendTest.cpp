// The headless backend: a virtual clock of one fixed frame time, and frames written as PNGs.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Core/Engine.h"

using namespace qe;

namespace {

// Thirty frames of 1/30 s make exactly one virtual second, however long the run really takes.
TEST(HeadlessBackendTest, EveryFrameLastsTheFixedFrameTimeOnEveryClock) {
    Engine engine;
    HeadlessBackend backend(engine, 320, 200, 1.0 / 30.0);
    EXPECT_EQ(engine.screen.width, 320);
    EXPECT_EQ(engine.screen.height, 200);
    engine.scenes.Register("Empty", [](Scene&) {});
    engine.scenes.LoadSceneNow("Empty");
    backend.RunFrames(30);
    EXPECT_EQ(engine.time.frameCount, 30);
    EXPECT_NEAR(engine.time.realtimeSinceStartup, 1.0, 1e-9);
    EXPECT_NEAR(engine.time.time, 1.0, 1e-4);
    // Physics time moves in whole steps and can trail the frame clock by part of one, hence the
    // wider tolerance.
    EXPECT_NEAR(engine.time.fixedTime, 1.0, 0.021);  // whole fixed steps only
    // Set before the second run, so none of its five frames may be counted.
    engine.quitRequested = true;
    backend.RunFrames(5);
    EXPECT_EQ(engine.time.frameCount, 30);  // a quit stops the run
}

TEST(HeadlessBackendTest, ScreenshotWritesThePictureAtTheScreenSizeAndReportsAFailedWrite) {
    Engine engine;
    HeadlessBackend backend(engine, 64, 48);
    const std::filesystem::path dir = testing::TempDir();
    const std::string good = (dir / "headless-backend-shot.png").string();
    ASSERT_TRUE(backend.Screenshot(good));
    // Reading the file back through SDL_image proves it is a real picture of the right size, not
    // merely that a file exists.
    SDL_Surface* read = IMG_Load(good.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 64);
    EXPECT_EQ(read->h, 48);
    SDL_FreeSurface(read);
    std::filesystem::remove(good);
    // The parent folder doesn't exist, so the write must fail and be reported.
    EXPECT_FALSE(backend.Screenshot((dir / "no-such-folder" / "shot.png").string()));
}

}  // namespace
