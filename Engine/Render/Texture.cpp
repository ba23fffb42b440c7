#include "Engine/Render/Texture.h"

#include <atomic>

namespace qe {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(Image image, bool smoothValue)
    : smooth(smoothValue), pixels(std::move(image)), id(nextTextureId++) {}

void Texture::SetImage(Image image) {
    pixels = std::move(image);
    ++version;
}

}  // namespace qe
