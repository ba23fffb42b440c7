#pragma once
// A flip-book of sprites on an image, on real time: it keeps playing while the game is paused.
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"

namespace qe {
class UIImage;
struct Sprite;
}  // namespace qe

namespace qarvel {

class SpritesAnim : public qe::Component {
public:
    qe::UIImage* imgContainer = nullptr;
    std::vector<std::shared_ptr<qe::Sprite>> sprites;
    float animInterval = 0.1f;  // seconds per frame
    bool randomIdxStart = false;
    int spriteCounter = 0;
    float animCounter = 0;

    void OnEnable() override;
    void Update() override;

private:
    void ShowFrame();
};

}  // namespace qarvel
