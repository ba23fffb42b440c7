#pragma once
// PNG encoding of a plain RGBA picture, in memory.
#include <cstddef>  // Image.h uses size_t
#include <cstdint>
#include <vector>

#include "Engine/Core/Image.h"

namespace qe {

// The picture as a PNG file's bytes, alpha kept; empty when the picture is empty, malformed (pixel data
// not width x height x 4 bytes) or larger than 16384 pixels on a side.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace qe
