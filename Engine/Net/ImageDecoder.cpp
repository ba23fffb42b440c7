/*
 * Checks PNG and JPEG bytes by hand before a picture library sees them, then decodes them to RGBA
 * pixels. Decode goes from cheap to costly: header, size limits, completeness, and only then the
 * library and the pixel copy. ReadHeader and IsComplete share the JPEG segment walk. Neither
 * decodes pixels, so an oversized or truncated picture is refused before memory for it is
 * allocated.
 */
#include "Engine/Net/ImageDecoder.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>

#include "Engine/Platform/ImageLibrary.h"

namespace qe {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint8_t Byte(std::string_view b, size_t i) {
    return static_cast<std::uint8_t>(b[i]);
}

// Most significant byte first, as both formats store numbers; the caller must have checked that i
// + 1 is in range.
std::uint32_t Be16(std::string_view b, size_t i) {
    return (static_cast<std::uint32_t>(Byte(b, i)) << 8) | Byte(b, i + 1);
}

std::uint32_t Be32(std::string_view b, size_t i) {
    return (Be16(b, i) << 16) | Be16(b, i + 2);
}

bool IsJpegFrameMarker(std::uint8_t m) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// TEM, RST0 to RST7 and SOI stand alone with no length after them, so the walk must not read one.
bool IsJpegStandalone(std::uint8_t m) {
    return m == 0x01 || (m >= 0xD0 && m <= 0xD8);
}

// Walks the marker segments of a JPEG. Calls onSegment(marker, payloadOffset, payloadLength) for every
// segment with a length, and stops at the first start of scan, reporting its payload end in scanStart.
template <typename F>
bool WalkJpegSegments(std::string_view b, size_t& scanStart, F&& onSegment) {
    size_t i = 2;
    while (i < b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        while (i < b.size() && Byte(b, i) == 0xFF)
            ++i;  // fill bytes
        if (i >= b.size()) return false;
        const std::uint8_t marker = Byte(b, i++);
        if (IsJpegStandalone(marker)) continue;
        if (marker == 0xD9 || i + 2 > b.size()) return false;  // end of image before any scan
        const std::uint32_t length = Be16(b, i);
        // The length counts its own two bytes: 17 means 15 bytes of payload, and below 2 the
        // subtraction would wrap.
        if (length < 2 || i + length > b.size()) return false;
        // False from the callback ends the walk with false as well, so ReadHeader goes by its own
        // found flag and not by the result.
        if (!onSegment(marker, i + 2, static_cast<size_t>(length - 2))) return false;
        i += length;
        if (marker == 0xDA) {
            scanStart = i;
            return true;
        }
    }
    return false;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

ImageFormat ImageDecoder::DetectFormat(std::string_view b) {
    if (b.size() >= sizeof kPngSignature && std::memcmp(b.data(), kPngSignature, sizeof kPngSignature) == 0) {
        return ImageFormat::Png;
    }
    if (b.size() >= 3 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8 && Byte(b, 2) == 0xFF) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

bool ImageDecoder::ReadHeader(std::string_view b, ImageHeader& header) {
    header = ImageHeader{};
    const ImageFormat format = DetectFormat(b);
    if (format == ImageFormat::Png) {
        // The first chunk must be IHDR: length 13, then width and height.
        if (b.size() < 8 + 8 + 13) return false;
        // The chunk length sits at 8, the type at 12, and the data at 16 opens with width and
        // height.
        if (Be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return false;
        header = {format, Be32(b, 16), Be32(b, 20)};
        return true;
    }
    if (format == ImageFormat::Jpeg) {
        bool found = false;
        size_t scanStart = 0;
        WalkJpegSegments(b, scanStart, [&](std::uint8_t marker, size_t at, size_t length) {
            if (!IsJpegFrameMarker(marker)) return true;
            // The payload opens with one precision byte, two of height and two of width, hence at
            // least 5, and height comes first.
            if (length < 5) return false;
            header = {format, Be16(b, at + 3), Be16(b, at + 1)};
            found = true;
            return false;  // the frame header is all we need
        });
        if (!found) header = ImageHeader{};
        return found;
    }
    return false;
}

bool ImageDecoder::IsComplete(std::string_view b, ImageFormat format) {
    if (format == ImageFormat::Png) {
        size_t i = sizeof kPngSignature;
        // A chunk has 12 bytes around its data: length, type and checksum of 4 each. After the
        // signature, a 13-byte IHDR leads from 8 to 8 + 12 + 13 = 33.
        while (i + 12 <= b.size()) {
            const std::uint32_t length = Be32(b, i);
            if (length > 0x7FFFFFFFu) return false;
            if (b.substr(i + 4, 4) == "IEND") return true;
            // A length that runs past the end of the data simply ends the loop, so the file counts
            // as incomplete.
            i += 12 + static_cast<size_t>(length);
        }
        return false;
    }
    if (format == ImageFormat::Jpeg) {
        size_t scanStart = 0;
        if (!WalkJpegSegments(b, scanStart, [](std::uint8_t, size_t, size_t) { return true; })) return false;
        // Entropy-coded data escapes every 0xFF, so the end marker cannot appear inside it by chance.
        return b.find("\xFF\xD9", scanStart) != std::string_view::npos;
    }
    return false;
}

bool ImageDecoder::Decode(std::string_view bytes, int maxDimension, Image& out, std::string& error) {
    // Emptied first, so out holds no old picture after a failure.
    out = Image{};
    ImageHeader header;
    if (!ReadHeader(bytes, header)) {
        error = DetectFormat(bytes) == ImageFormat::Unknown ? "not a PNG or JPEG picture"
                                                            : "broken picture header";
        return false;
    }
    if (header.width == 0 || header.height == 0) {
        error = "picture has no pixels";
        return false;
    }
    // Zero or a negative maximum becomes 0, which refuses every picture that has pixels.
    const auto limit = static_cast<std::uint32_t>(maxDimension > 0 ? maxDimension : 0);
    if (header.width > limit || header.height > limit) {
        error = "picture of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                " exceeds the limit of " + std::to_string(limit);
        return false;
    }
    if (!IsComplete(bytes, header.format)) {
        error = "picture is cut short";
        return false;
    }
    // SDL_RWFromConstMem takes the size as an int.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "picture file too large";
        return false;
    }

    const ImageLibrary* images = ImageLibrary::Get();
    if (!images) {
        error = "no picture library";
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        error = "out of memory";
        return false;
    }
    SurfacePtr decoded(images->loadTypedRw(source, 1, header.format == ImageFormat::Png ? "PNG" : "JPG"));
    if (!decoded) {
        error = std::string("picture could not be decoded: ") + SDL_GetError();
        return false;
    }
    // The limit was checked against the header alone; requiring equal sizes extends it to the
    // decoded pixels.
    if (static_cast<std::uint32_t>(decoded->w) != header.width ||
        static_cast<std::uint32_t>(decoded->h) != header.height) {
        error = "decoded picture does not match its header";
        return false;
    }
    // RGBA32 means bytes in the order R, G, B, A on either endianness, 4 per pixel.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = std::string("picture could not be converted: ") + SDL_GetError();
        return false;
    }
    if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
        error = "picture could not be read";
        return false;
    }
    out.Resize(rgba->w, rgba->h);
    const auto rowBytes = static_cast<size_t>(rgba->w) * 4;
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because SDL may pad rows: pitch can exceed width times 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.At(0, y), src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), rowBytes);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    error.clear();
    return true;
}

}  // namespace qe
