/*
 * Checks that PNG and JPEG bytes decode to RGBA pixels, that sizes can be read from the header
 * alone, and that unusable input is refused with a fitting reason. The pictures are generated in
 * memory, then damaged by rewriting the size in the header, flipping bits or cutting off the end.
 * A refusal has to leave the output image empty, whatever it held before.
 */
#include "Engine/Net/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Tests/Net/TestPictures.h"

namespace qe {
namespace {

using test::MakeJpeg;
using test::MakePng;
using namespace std::string_literals;

// Width and height differ, so swapped axes or a wrong row stride would show up as wrong pixels.
TEST(ImageDecoder, DecodesPngToStraightRgba) {
    const std::string png = MakePng(3, 2);
    ASSERT_FALSE(png.empty());
    Image image;
    std::string error;
    ASSERT_TRUE(ImageDecoder::Decode(png, 4096, image, error)) << error;
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    // Rows are packed without padding, four bytes a pixel: 3 * 2 * 4 = 24.
    ASSERT_EQ(image.pixels.size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto expected = test::TestPixel(x, y);
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(image.At(x, y)[c], expected[c]) << x << "," << y << " ch " << c;
        }
    }
}

TEST(ImageDecoder, DecodesJpegOpaque) {
    const std::string jpeg = MakeJpeg(16, 8);
    ASSERT_FALSE(jpeg.empty());
    Image image;
    std::string error;
    ASSERT_TRUE(ImageDecoder::Decode(jpeg, 4096, image, error)) << error;
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    // JPEG carries no alpha, so the decoder has to fill it in as 255.
    EXPECT_EQ(image.At(15, 7)[3], 255);
    // Lossy, so only near the source colour.
    EXPECT_NEAR(image.At(0, 0)[1], test::TestPixel(0, 0)[1], 24);
}

// The files hold only a few pixels, yet the sizes claimed in their headers must come back, with no
// limit applied. JPEG stores each side in 16 bits, so its claims stay below 65536, while the PNG
// ones go above.
TEST(ImageDecoder, ReadsSizeFromHeaderWithoutDecoding) {
    std::string png = MakePng(2, 2);
    ASSERT_TRUE(test::SetPngSize(png, 100000, 70000));
    std::string jpeg = MakeJpeg(8, 8);
    ASSERT_TRUE(test::SetJpegSize(jpeg, 60000, 50000));
    ImageHeader header;
    ASSERT_TRUE(ImageDecoder::ReadHeader(png, header));
    EXPECT_EQ(header.format, ImageFormat::Png);
    EXPECT_EQ(header.width, 100000u);
    EXPECT_EQ(header.height, 70000u);
    ASSERT_TRUE(ImageDecoder::ReadHeader(jpeg, header));
    EXPECT_EQ(header.format, ImageFormat::Jpeg);
    EXPECT_EQ(header.width, 60000u);
    EXPECT_EQ(header.height, 50000u);
}

TEST(ImageDecoder, DimensionLimitIsInclusive) {
    struct Case {
        int width, height;
        bool ok;
    };
    // With a limit of 4, 5x4 and 4x5 each break it on one side only, so both sides must be
    // checked.
    for (const Case c : {Case{4, 4, true}, Case{5, 4, false}, Case{4, 5, false}, Case{1, 1, true}}) {
        for (bool jpeg : {false, true}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                         (jpeg ? " jpeg" : " png"));
            const std::string bytes = jpeg ? MakeJpeg(c.width, c.height) : MakePng(c.width, c.height);
            Image image;
            std::string error;
            EXPECT_EQ(ImageDecoder::Decode(bytes, 4, image, error), c.ok) << error;
            EXPECT_EQ(image.Empty(), !c.ok);
        }
    }
}

std::string Cut(const std::string& s, size_t keep) {
    return s.substr(0, keep);
}

TEST(ImageDecoder, RefusesBrokenOrForeignPictures) {
    const std::string png = MakePng(8, 8);
    const std::string jpeg = MakeJpeg(32, 32);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());

    std::string hugePng = png;
    ASSERT_TRUE(test::SetPngSize(hugePng, 100000, 100000));
    std::string hugeJpeg = jpeg;
    ASSERT_TRUE(test::SetJpegSize(hugeJpeg, 60000, 60000));
    std::string emptyPng = png;
    ASSERT_TRUE(test::SetPngSize(emptyPng, 0, 8));
    std::string corruptPng = png;
    const size_t idat = corruptPng.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The chunk data starts 4 bytes after the type name and opens with a two-byte zlib header, so
    // offset 6 is the first compressed byte. The chunk layout stays whole and the fault surfaces
    // only when the pixels are decoded.
    corruptPng[idat + 6] = static_cast<char>(corruptPng[idat + 6] ^ 0x5A);
    std::string pngWithoutHeader = png;
    // The first chunk's type follows the 8-byte signature and a 4-byte length, hence offset 12.
    pngWithoutHeader.replace(12, 4, "tEXt");

    // Literals with zero bytes inside need the s suffix, as a plain literal would end at the first
    // zero. The final PNG chunk is 12 bytes long (length, type and checksum, no data), so cutting
    // 12 removes just that chunk.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;  // part of the error text
    } cases[] = {
        {"empty", "", "not a PNG or JPEG"},
        {"text", "hello, world", "not a PNG or JPEG"},
        {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"s, "not a PNG or JPEG"},
        {"bmp", "BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00"s, "not a PNG or JPEG"},
        {"png signature only", png.substr(0, 8), "header"},
        {"png without IHDR first", pngWithoutHeader, "header"},
        {"png claiming 100000x100000", hugePng, "exceeds"},
        {"png of width 0", emptyPng, "no pixels"},
        {"png cut in half", Cut(png, png.size() / 2), "cut short"},
        {"png without its end", Cut(png, png.size() - 12), "cut short"},
        {"png with damaged pixels", corruptPng, "decoded"},
        {"jpeg claiming 60000x60000", hugeJpeg, "exceeds"},
        {"jpeg cut in half", Cut(jpeg, jpeg.size() / 2), "cut short"},
        {"jpeg start and end only", "\xFF\xD8\xFF\xD9", "header"},
        {"jpeg with runaway segment", "\xFF\xD8\xFF\xE0\xFF\xFF\x00"s, "header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.Resize(2, 2);  // must come back empty
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(c.bytes, 4096, image, error));
        EXPECT_TRUE(image.Empty());
        EXPECT_TRUE(image.pixels.empty());
        // Matching the reason proves that the input was refused by the intended check and not by
        // an earlier one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qe
