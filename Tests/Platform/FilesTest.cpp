/*
 * Runs the file writers, folder lock, path lookup and PNG encoder against the real file system and
 * SDL_image. The fixture gives each test a fresh temporary folder, so tests share no files and may
 * leave some behind for the teardown to delete. Results are read back from disk, and folder
 * listings are compared whole, so a stray temporary file fails a test as surely as wrong content
 * does.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Platform/FileWriter.h"
#include "Engine/Platform/FolderLock.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/PngEncoder.h"
#include "Tests/Platform/ScopedEnv.h"

namespace qe {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A file that cannot be opened reads as an empty string, just like an empty file. Where that
// matters, use fs::file_size, which throws if the file is missing.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Directory iteration has no set order, so the names are sorted to let ElementsAre compare them.
// Subfolders are listed by name but not entered.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "qarvel-files-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so root can be taken from the string
        // only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(Files, WriteAllBytesReplacesTheFileAndLeavesNoTemporaryFile) {
    const fs::path file = root / "shared img.png";
    ASSERT_TRUE(WriteAllBytes(file, Bytes("first, longer content")));
    // The second content is shorter, 6 bytes against 21, so an overwrite that did not cut the old
    // file would leave a visible tail.
    ASSERT_TRUE(WriteAllBytes(file, Bytes("second")));
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_THAT(Listing(root), ElementsAre("shared img.png"));
    ASSERT_TRUE(WriteAllBytes(file, {}));
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(Files, FailedWriteKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    // A non-empty folder where the file should go: the final rename cannot replace it.
    fs::create_directories(root / "busy" / "inside");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteAllBytes(root / "busy", Bytes("new")));
    // The parent folder does not exist and is not created; the listing below would show it.
    EXPECT_FALSE(WriteAllBytes(root / "missing-folder" / "x.png", Bytes("new")));
    EXPECT_FALSE(WriteAllBytes(fs::path(), Bytes("new")));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_TRUE(fs::is_directory(root / "busy" / "inside"));
    EXPECT_THAT(Listing(root), ElementsAre("busy"));
}

// Output a script names may be a device or a pipe: written into, never replaced, and every fault counts.
TEST_F(Files, WriteFileAtWritesDevicesThroughAndReportsEveryFault) {
    ASSERT_TRUE(WriteFileAt(root / "shot.png", Bytes("picture")));
    EXPECT_EQ(ReadFile(root / "shot.png"), "picture");
    EXPECT_TRUE(WriteFileAt("/dev/null", Bytes("picture")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // Opening a pipe for writing normally blocks until a reader appears, so a plain open would
    // hang the test run.
    const fs::path pipe = root / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteFileAt("/dev/full", Bytes("picture")));  // every write fails: the disk is full
    EXPECT_FALSE(WriteFileAt(pipe, Bytes("picture")));         // nobody reads: fails at once, no hang
    EXPECT_FALSE(WriteFileAt(root, Bytes("picture")));         // a folder
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    // The types are checked as well as the names: a rename over the pipe would leave a regular
    // file under the same name, and the listing could not tell.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_THAT(Listing(root), ElementsAre("pipe", "shot.png"));
}

TEST_F(Files, OneLockPerFolderUntilItsHolderLetsGo) {
    const fs::path other = root / "other";
    fs::create_directory(other);
    {
        const FolderLock first(root);
        EXPECT_EQ(first.GetState(), FolderLock::State::Held);
        // Another handle is what a second process has: it is refused, and never waits.
        const FolderLock second(root);
        EXPECT_EQ(second.GetState(), FolderLock::State::HeldElsewhere);
        // These two locks are temporaries that end with their statements. The first shows that
        // folders are locked independently, the second that the earlier refusal did not release
        // the holder's lock.
        EXPECT_EQ(FolderLock(other).GetState(), FolderLock::State::Held);
        EXPECT_EQ(FolderLock(root).GetState(), FolderLock::State::HeldElsewhere);
    }
    EXPECT_EQ(FolderLock(root).GetState(), FolderLock::State::Held);

    // A folder that is not there is reported apart from one that is locked, with its name in the
    // message.
    const FolderLock missing(root / "missing");
    EXPECT_EQ(missing.GetState(), FolderLock::State::Unavailable);
    EXPECT_NE(missing.Problem().find("missing"), std::string::npos) << missing.Problem();
}

TEST_F(Files, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
    const fs::path outside = root / "outside.txt";
    const fs::path cache = root / "cache";
    fs::create_directories(cache);
    { std::ofstream(outside) << "keep me"; }
    fs::create_symlink(outside, cache / "shared img.png");
    ASSERT_TRUE(WriteFileInFolder(cache, "shared img.png", Bytes("picture")).has_value());
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_FALSE(fs::is_symlink(cache / "shared img.png"));
    EXPECT_EQ(ReadFile(cache / "shared img.png"), "picture");
}

TEST_F(Files, WriteFileInFolderTakesOnlyPlainNames) {
    const fs::path cache = root / "made" / "on demand";
    const auto written = WriteFileInFolder(cache, "shared img.png", Bytes("png"));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, cache / "shared img.png");
    EXPECT_EQ(ReadFile(*written), "png");

    ::testing::internal::CaptureStderr();
    // A backslash and a newline are legal in POSIX file names, so those two would succeed if the
    // name check let them through. The others are empty, name a folder or contain a slash.
    for (const char* bad :
         {"", ".", "..", "../escape.png", "sub/x.png", "/etc/x.png", "a\\b.png", "line\nbreak"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsPlainFileName(bad));
        EXPECT_FALSE(WriteFileInFolder(cache, bad, Bytes("x")).has_value());
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(Listing(cache), ElementsAre("shared img.png"));
    EXPECT_THAT(Listing(root), ElementsAre("made"));
    EXPECT_TRUE(IsPlainFileName(".hidden"));
    EXPECT_TRUE(IsPlainFileName("shared img.png"));
}

TEST_F(Files, PngEncodingDecodesBackToTheSamePixels) {
    Image image;
    image.Resize(3, 2);
    // The third pixel is blue with alpha 0, so an encoder that cleared or premultiplied
    // transparent pixels would lose its colour and fail.
    const std::uint8_t px[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 128},     {0, 0, 255, 0},
                                   {10, 20, 30, 40}, {255, 255, 255, 255}, {0, 0, 0, 255}};
    for (int i = 0; i < 6; ++i)
        std::copy(px[i], px[i] + 4, image.At(i % 3, i / 3));

    const std::vector<std::uint8_t> png = EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));

    // The stream reads straight from png without copying it, so png must stay alive until decoding
    // ends. The final 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    // RGBA32 means the byte order R, G, B, A in memory on either endianness, which matches the
    // layout of Image.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 3);
    EXPECT_EQ(rgba->h, 2);
    std::vector<std::uint8_t> back;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so each starts at a multiple of pitch and just its 12 pixel bytes
        // are copied.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        back.insert(back.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(back, image.pixels);
}

TEST_F(Files, PngEncodingRefusesMalformedPictures) {
    Image empty;
    Image shortData;
    // Sizes are set by hand so that they can disagree with the data: 4 by 4 needs 64 bytes and
    // gets 10.
    shortData.width = 4;
    shortData.height = 4;
    shortData.pixels.assign(10, 0);
    Image huge;
    huge.width = 20000;
    huge.height = 1;
    // The buffer fits the stated size, so the width alone is the reason for the refusal.
    huge.pixels.assign(20000 * 4, 0);
    for (const Image* image : {&empty, &shortData, &huge})
        EXPECT_TRUE(EncodePng(*image).empty());
}

TEST_F(Files, PathsFromADataDirAndFromTheSystem) {
    const Paths local = Paths::FromDataDir(root / "data");
    EXPECT_EQ(local.DataDir(), root / "data");
    EXPECT_EQ(local.CacheDir(), root / "data" / "cache");
    ASSERT_TRUE(local.EnsureExist());
    EXPECT_TRUE(fs::is_directory(local.CacheDir()));

    // Point the XDG folders here so the test leaves the home folder alone.
    test::ScopedEnv home("HOME", (root / "home").c_str());
    {
        // setenv copies the value, so the temporary path may die after this statement. The
        // variables must be set before FromSystem reads them, and the scope restores them before
        // the defaults are tested.
        test::ScopedEnv data("XDG_DATA_HOME", (root / "xdg-data").c_str());
        test::ScopedEnv cache("XDG_CACHE_HOME", (root / "xdg-cache").c_str());
        const Paths system = Paths::FromSystem();
        EXPECT_EQ(system.CacheDir(), root / "xdg-cache" / "MiniGolfQarvel");
        EXPECT_EQ(system.DataDir(), root / "xdg-data" / "Qarvel" / "MiniGolfQarvel");
    }
    // Empty or relative variables are not folders: the defaults under the home folder serve.
    for (const char* bad : {"", "relative/ignored"}) {
        test::ScopedEnv data("XDG_DATA_HOME", bad);
        test::ScopedEnv cache("XDG_CACHE_HOME", bad);
        EXPECT_EQ(Paths::FromSystem().CacheDir(), root / "home" / ".cache" / "MiniGolfQarvel") << bad;
        EXPECT_EQ(Paths::FromSystem().DataDir(),
                  root / "home" / ".local" / "share" / "Qarvel" / "MiniGolfQarvel")
            << bad;
    }
}

}  // namespace
}  // namespace qe
