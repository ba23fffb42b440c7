#pragma once
// Pictures made in the test with SDL2_image, and surgery on their headers.
#include <array>
#include <cstdint>
#include <string>

namespace qe::test {

// The colour of pixel (x, y) in every picture made here: distinct per pixel, with varying alpha.
std::array<std::uint8_t, 4> TestPixel(int x, int y);

// Encoded with IMG_SavePNG_RW / IMG_SaveJPG_RW; empty when the encoder failed.
std::string MakePng(int width, int height);
std::string MakeJpeg(int width, int height);

// Rewrites the size in a PNG's header (with a correct checksum) or in a JPEG's frame header.
bool SetPngSize(std::string& png, std::uint32_t width, std::uint32_t height);
bool SetJpegSize(std::string& jpeg, std::uint16_t width, std::uint16_t height);

}  // namespace qe::test
