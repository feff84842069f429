// Integer factors of the combat rules (value x mul / div) without overflow, and the clamp to int.
#pragma once

#include <climits>
#include <cstdint>

// The int nearest to a wide value: results past the int range stop at its ends.
constexpr int saturateInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// value x mul / div, the product first (in 64 bits) and the division truncating toward zero, held
// to the int range. A zero divisor, which the loaders never let through, scales nothing.
constexpr int scaleValue(int value, int mul, int div) {
    if (div == 0)
        return value;
    return saturateInt(std::int64_t(value) * mul / div);
}

// A factor of the hero's (from artifacts), applied with scaleValue.
struct Scale {
    int mul = 1;
    int div = 1;

    int apply(int value) const { return scaleValue(value, mul, div); }
};
