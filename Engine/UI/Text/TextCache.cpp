/*
 * Finds a caption by its text and normalised style, and on a miss renders it through the font
 * library and keeps the result. The list holds the pictures in order of use and the map points
 * into that list, while a running byte total follows both, so adding, trimming and clearing must
 * change all three together.
 */
#include "Engine/UI/Text/TextCache.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace qe {

namespace {

std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::size_t BytesOf(const Image& image) {
    return image.pixels.size() + sizeof(Image);
}

}  // namespace

TextCache::TextCache(FontLibrary& library, std::size_t entryLimit, std::size_t byteLimit)
    : fonts(library), maxEntries(std::max<std::size_t>(entryLimit, 1)), maxBytes(byteLimit) {}

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
    const TextStyle& s = key.style;
    std::size_t h = std::hash<std::string>{}(key.text);
    // Hashing raw bits agrees with operator== only because normalised floats never hold negative
    // zero, which equals 0.0 but has other bits.
    h = Mix(h, std::bit_cast<std::uint32_t>(s.sizePx));
    h = Mix(h, std::bit_cast<std::uint32_t>(s.outlinePx));
    h = Mix(h, std::bit_cast<std::uint32_t>(s.lineSpacing));
    h = Mix(h, static_cast<std::size_t>(s.wrapWidthPx));
    h = Mix(h, (std::size_t{s.r} << 24) | (std::size_t{s.g} << 16) | (std::size_t{s.b} << 8) | s.a);
    h = Mix(h, (std::size_t{s.outlineR} << 24) | (std::size_t{s.outlineG} << 16) |
                   (std::size_t{s.outlineB} << 8) | s.outlineA);
    h = Mix(h,
            (static_cast<std::size_t>(s.align) << 2) | (std::size_t{s.bold} << 1) | std::size_t{s.outline});
    return h;
}

std::shared_ptr<const Image> TextCache::Get(const std::string& utf8, const TextStyle& style) {
    Key key{utf8, NormalizedStyle(style)};
    if (auto it = index.find(key); it != index.end()) {
        // Splicing relinks the node without moving it, so the iterator stored in the index stays
        // valid.
        entries.splice(entries.begin(), entries, it->second);
        return it->second->image;
    }
    auto image = std::make_shared<const Image>(fonts.Render(utf8, key.style));
    bytes += BytesOf(*image);
    entries.push_front({key, image});
    index.emplace(std::move(key), entries.begin());
    Trim();
    return image;
}

void TextCache::Trim() {
    // The newest picture always stays, even when it alone is over the byte budget.
    while (entries.size() > 1 && (entries.size() > maxEntries || bytes > maxBytes)) {
        bytes -= BytesOf(*entries.back().image);
        // Both the byte count and this erase read the last entry, so it is popped only afterwards.
        index.erase(entries.back().key);
        entries.pop_back();
    }
}

void TextCache::Clear() {
    index.clear();
    entries.clear();
    bytes = 0;
}

}  // namespace qe
