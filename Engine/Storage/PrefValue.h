#pragma once
// One typed value of the preference store, as cached in memory and as stored in the file.
#include <cstdint>
#include <string>
#include <utility>

namespace qe {

enum class PrefType { Int, Float, String };

struct PrefValue {
    PrefType type = PrefType::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    static PrefValue OfInt(std::int32_t value) { return {PrefType::Int, value, 0.0f, {}}; }
    static PrefValue OfFloat(float value) { return {PrefType::Float, 0, value, {}}; }
    static PrefValue OfString(std::string value) { return {PrefType::String, 0, 0.0f, std::move(value)}; }
};

}  // namespace qe
