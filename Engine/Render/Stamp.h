#pragma once
// What a picture depends on, written as a list of words: two equal lists draw the same picture. The
// world's renderers and the interface's graphics append theirs, so a frame that would look like the
// last one can be left undrawn.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qe::stamp {

inline void Add(std::vector<std::uint64_t>& stamp, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    stamp.push_back(bits);
}
inline void Add(std::vector<std::uint64_t>& stamp, Color c) {
    for (float f : {c.r, c.g, c.b, c.a})
        Add(stamp, f);
}
inline void Add(std::vector<std::uint64_t>& stamp, Vector2 v) {
    Add(stamp, v.x);
    Add(stamp, v.y);
}
inline void Add(std::vector<std::uint64_t>& stamp, const void* pointer) {
    stamp.push_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
}
inline void Add(std::vector<std::uint64_t>& stamp, const std::string& text) {
    stamp.push_back(text.size());
    stamp.push_back(std::hash<std::string>{}(text));
}

// FNV-1a over the words.
inline std::uint64_t Hash(const std::vector<std::uint64_t>& stamp, std::uint64_t h = 1469598103934665603ull) {
    for (std::uint64_t v : stamp)
        h = (h ^ v) * 1099511628211ull;
    return h;
}

}  // namespace qe::stamp
