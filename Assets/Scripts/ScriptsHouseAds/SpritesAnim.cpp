/*
 * OnEnable picks the first frame, Update moves on by elapsed real time, and both draw through
 * ShowFrame, which also brings the index back into range.
 */
#include "Assets/Scripts/ScriptsHouseAds/SpritesAnim.h"

#include "Engine/Core/Engine.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

void SpritesAnim::OnEnable() {
    spriteCounter = 0;
    animCounter = 0;
    if (randomIdxStart && !sprites.empty()) {
        spriteCounter = engine().random.Range(0, static_cast<int>(sprites.size()));
    }
    ShowFrame();
}

void SpritesAnim::Update() {
    animCounter += engine().time.unscaledDeltaTime;
    // Time over the interval is dropped: a 0.35 s frame at a 0.1 s interval advances one sprite,
    // not three.
    if (animCounter > animInterval) {
        animCounter = 0;
        ++spriteCounter;
        ShowFrame();
    }
}

void SpritesAnim::ShowFrame() {
    if (sprites.empty()) return;
    if (spriteCounter >= static_cast<int>(sprites.size()) || spriteCounter < 0) spriteCounter = 0;
    if (imgContainer) imgContainer->sprite = sprites[static_cast<size_t>(spriteCounter)];
}

}  // namespace qarvel
