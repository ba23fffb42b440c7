// Pictures a scene keeps hidden are made the first time they are drawn, not while the scene is
// built (the window's first frame waits for the build). Made, each must have the size it announced,
// which its sprite's world size and the interface's fitting were worked out from; the share picture
// is made when a share asks for it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsHouseAds/SpritesAnim.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {
namespace {

// Every picture of the scene's sprites, world and interface, animation frames included.
std::vector<std::shared_ptr<qe::Texture>> Pictures(const qe::GameDriver& game) {
    std::vector<std::shared_ptr<qe::Texture>> out;
    std::set<const qe::Texture*> seen;
    auto add = [&](const std::shared_ptr<qe::Sprite>& sprite) {
        if (sprite && sprite->texture && seen.insert(sprite->texture.get()).second)
            out.push_back(sprite->texture);
    };
    for (qe::SceneObject* o : game.engine.scenes.AllObjects()) {
        for (const auto& c : o->Components()) {
            if (auto* r = dynamic_cast<qe::SpriteRenderer*>(c.get())) add(r->sprite);
            if (auto* i = dynamic_cast<qe::UIImage*>(c.get())) add(i->sprite);
            if (auto* a = dynamic_cast<SpritesAnim*>(c.get()))
                for (const auto& s : a->sprites)
                    add(s);
        }
    }
    return out;
}

TEST(PicturesMadeWhenShown, HiddenPicturesWaitAndEachIsMadeAtTheSizeItAnnounced) {
    const struct {
        const char* scene;
        int course;
        int atLeastWaiting;  // the storm clouds, moon, bird, night sky and promotion signs
    } cases[] = {
        {SceneNames::MainScene, 1, 8},
        {SceneNames::LevelManager, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        qe::GameDriver game(640, 360, 1, [](qe::Engine& e) { RegisterGameScenes(e); });
        StartOptions start;
        start.course = c.course;
        ApplyStartOptions(start);
        game.Load(c.scene);
        game.RunFrames(2);
        int waiting = 0;
        for (const auto& picture : Pictures(game)) {
            if (picture->Made()) continue;
            ++waiting;
            const int w = picture->width(), h = picture->height();
            const qe::Image& made = picture->image();
            EXPECT_TRUE(picture->Made());
            EXPECT_EQ(made.width, w);
            EXPECT_EQ(made.height, h);
            EXPECT_EQ(made.pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        }
        EXPECT_GE(waiting, c.atLeastWaiting);
        if (auto* links = game.Find<ExternalLinks>()) {
            ASSERT_TRUE(links->shareImage);
            const qe::Image share = links->shareImage();
            EXPECT_EQ(share.width, 512);
            EXPECT_EQ(share.height, 512);
        }
    }
}

}  // namespace
}  // namespace qarvel
