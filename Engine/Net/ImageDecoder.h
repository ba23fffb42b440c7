#pragma once
// Turns downloaded bytes into an RGBA picture. Only PNG and JPEG are accepted, recognised by their
// magic bytes; the dimensions are read from the header and checked before any pixel is decoded, so
// a small file claiming a huge picture never reaches the decoder.
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Image.h"

namespace qe {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

class ImageDecoder {
public:
    static ImageFormat DetectFormat(std::string_view bytes);
    // Reads format and dimensions without decoding; false when the header is missing or broken.
    static bool ReadHeader(std::string_view bytes, ImageHeader& header);
    // True when the file runs to its end marker (a cut-off download decodes into a half-grey picture
    // with some decoders instead of failing).
    static bool IsComplete(std::string_view bytes, ImageFormat format);
    // Decodes into `out` as RGBA8. On failure returns false, leaves `out` empty and says why in `error`.
    static bool Decode(std::string_view bytes, int maxDimension, Image& out, std::string& error);
};

}  // namespace qe
