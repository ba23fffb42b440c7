// libcurl and SDL_image are opened on first use, not at start: a run that fetches and saves nothing
// (a course, the menu) never maps them, and the first request, PNG and picture after that still work.
// Its own test program, so that no other test has opened the libraries first.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Driver/GameDriver.h"
#include "Engine/Net/CurlLibrary.h"
#include "Engine/Net/ImageDecoder.h"
#include "Engine/Net/WebAddress.h"
#include "Engine/Net/WebClient.h"
#include "Engine/Platform/ImageLibrary.h"
#include "Engine/Platform/PngEncoder.h"
#include "Tests/Net/LocalHttpServer.h"

namespace qarvel {
namespace {

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

TEST(LibrariesOnFirstUse, ACourseAndTheMenuRunWithoutThemAndTheFirstUseOpensEach) {
    qe::GameDriver game(640, 360, 1, [](qe::Engine& e) { RegisterGameScenes(e); });
    StartOptions course;
    course.course = 1;
    ApplyStartOptions(course);
    game.Load(SceneNames::MainScene);
    game.RunSeconds(1);
    game.Load(SceneNames::LevelManager);
    game.RunSeconds(1);
    EXPECT_FALSE(qe::CurlLibrary::IsLoaded());
    EXPECT_FALSE(Mapped("libcurl"));
    EXPECT_FALSE(qe::ImageLibrary::IsLoaded());
    EXPECT_FALSE(Mapped("libSDL2_image"));

    qe::test::LocalHttpServer server;
    ASSERT_TRUE(server.Running());
    server.Route("/hello", qe::test::HttpReply::Text("hi"));
    auto request = game.engine.web().GetText(server.Url("/hello"));
    EXPECT_TRUE(game.RunUntil([&] { return request->IsDone(); }, 600));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "hi");
    EXPECT_TRUE(qe::CurlLibrary::IsLoaded());
    EXPECT_TRUE(Mapped("libcurl.so.4"));
    // Addresses parse through the same library.
    const auto address = qe::WebAddress::Parse("HTTPS://Example.ORG/a");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "example.org");

    // A PNG written and read back through SDL_image, opened by the first of the two.
    qe::Image picture;
    picture.Resize(3, 2);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(i * 11);
    const std::vector<std::uint8_t> png = qe::EncodePng(picture);
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(Mapped("libSDL2_image"));
    qe::Image decoded;
    std::string why;
    ASSERT_TRUE(qe::ImageDecoder::Decode(
        std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), 64, decoded, why))
        << why;
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.pixels, picture.pixels);
}

}  // namespace
}  // namespace qarvel
