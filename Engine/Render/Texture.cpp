/*
 * Numbers textures from one atomic counter and holds their pixels, which a deferred texture makes
 * on the first image() call and SetImage replaces, raising the version.
 */
#include "Engine/Render/Texture.h"

#include <atomic>

namespace qe {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(Image image, bool smoothValue)
    : smooth(smoothValue), pixels(std::move(image)), id(nextTextureId++) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<Image()> make, bool smooth) {
    auto t = std::make_shared<Texture>(Image{}, smooth);
    t->pendingWidth = width;
    t->pendingHeight = height;
    t->pending = std::move(make);
    return t;
}

const Image& Texture::image() const {
    if (pending) {
        // Moved to a local so the maker and whatever it captured are freed after this one use.
        auto make = std::move(pending);
        pending = nullptr;
        pixels = make();
    }
    return pixels;
}

void Texture::SetImage(Image image) {
    pending = nullptr;
    pixels = std::move(image);
    ++version;
}

}  // namespace qe
