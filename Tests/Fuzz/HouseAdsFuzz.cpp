// libFuzzer target over what the house-ads scene reads from the network: the list (its group draw and
// shuffle fed from the input too) and the pictures. Built with clang, ASan and UBSan; see CMakeLists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Assets/Packages/HouseAds/HouseAdsList.h"
#include "Engine/Core/Image.h"
#include "Engine/Net/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        qe::Image picture;
        std::string error;
        qe::ImageDecoder::Decode(bytes, 4096, picture, error);
        return 0;
    }
    // The random draws come from the input's own bytes, so the fuzzer steers them too.
    std::size_t next = 0;
    auto draw = [&](int from, int to) {
        const int span = to - from;
        if (span <= 0) {
            return from;
        }
        const int pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[next++ % bytes.size()]);
        return from + pick % span;
    };
    qarvel::HouseAdsLimits limits;
    limits.maxAds = 1 + data[0] % 8;
    const qarvel::HouseAdsResult result = qarvel::ChooseHouseAds(bytes, "minigolfqarvel", limits, draw);
    for (const auto& entry : result.choice.entries) {
        qarvel::ParseHexColor(entry.Field(8));
        qarvel::ParsePadding(entry.Field(14));
    }
    return 0;
}
