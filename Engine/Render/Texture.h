#pragma once
// A picture the renderer can draw. The pixels live here; each renderer keeps its own GPU copy.
#include <cstdint>
#include <memory>

#include "Engine/Core/Image.h"

namespace qe {

class Texture {
public:
    explicit Texture(Image image, bool smooth = true);
    static std::shared_ptr<Texture> Make(Image image, bool smooth = true) {
        return std::make_shared<Texture>(std::move(image), smooth);
    }

    int width() const { return pixels.width; }
    int height() const { return pixels.height; }
    const Image& image() const { return pixels; }
    void SetImage(Image image);
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }
    bool smooth;

private:
    Image pixels;
    std::uint64_t id;
    std::uint64_t version = 1;
};

// A picture drawn at pixelsPerUnit pixels per world unit, around a pivot (0..1 of its size).
struct Sprite {
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 100;
    float pivotX = 0.5f, pivotY = 0.5f;
    static std::shared_ptr<Sprite> Make(std::shared_ptr<Texture> t, float ppu = 100, float px = 0.5f,
                                        float py = 0.5f) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(t);
        s->pixelsPerUnit = ppu;
        s->pivotX = px;
        s->pivotY = py;
        return s;
    }
    float WorldWidth() const { return texture ? static_cast<float>(texture->width()) / pixelsPerUnit : 0; }
    float WorldHeight() const { return texture ? static_cast<float>(texture->height()) / pixelsPerUnit : 0; }
};

}  // namespace qe
