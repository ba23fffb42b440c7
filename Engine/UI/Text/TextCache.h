#pragma once
// Rendered captions kept for reuse: the canvas asks for a label's picture every frame and gets the
// same picture back until the text or its look changes. Bounded by entry count and by bytes; the
// least recently used pictures go first. Pictures are shared, so one evicted while still on screen
// stays valid for its holder.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Core/Image.h"
#include "Engine/UI/Text/FontLibrary.h"
#include "Engine/UI/Text/TextStyle.h"

namespace qe {

class TextCache {
public:
    // The library must outlive the cache.
    explicit TextCache(FontLibrary& library, std::size_t entryLimit = 256, std::size_t byteLimit = 64u << 20);

    // The picture of this text in this style, rendered on first use. Styles that draw alike share
    // one picture (see NormalizedStyle).
    std::shared_ptr<const Image> Get(const std::string& utf8, const TextStyle& style);

    std::size_t Size() const { return entries.size(); }
    std::size_t Bytes() const { return bytes; }
    void Clear();

private:
    struct Key {
        std::string text;
        TextStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        std::shared_ptr<const Image> image;
    };

    void Trim();

    FontLibrary& fonts;
    std::size_t maxEntries;
    std::size_t maxBytes;
    std::size_t bytes = 0;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};

}  // namespace qe
