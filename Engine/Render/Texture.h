#pragma once
// A picture the renderer can draw. The pixels live here; each renderer keeps its own GPU copy.
#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Core/Image.h"

namespace qe {

class Texture {
public:
    explicit Texture(Image image, bool smooth = true);
    static std::shared_ptr<Texture> Make(Image image, bool smooth = true) {
        return std::make_shared<Texture>(std::move(image), smooth);
    }
    // A picture of a known size whose pixels are made when first asked for (first drawn): scenery a
    // scene keeps hidden unless a course shows it then costs no memory on the other courses.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<Image()> make,
                                             bool smooth = true);

    int width() const { return pending ? pendingWidth : pixels.width; }
    int height() const { return pending ? pendingHeight : pixels.height; }
    const Image& image() const;
    // The pixels have been made (always, unless deferred and not yet asked for).
    bool Made() const { return !pending; }
    void SetImage(Image image);
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }
    bool smooth;

private:
    mutable Image pixels;
    mutable std::function<Image()> pending;
    int pendingWidth = 0, pendingHeight = 0;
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
