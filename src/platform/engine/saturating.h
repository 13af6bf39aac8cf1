#pragma once
#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace engine {

// Arithmetic for numbers that come from stored data, files or remote
// configuration: a result outside the type is held at its nearest end
// instead of wrapping, and a division by zero gives the caller's fallback.
class Saturating {
public:
    template <std::integral T>
    static constexpr T Add(T a, T b) {
        T r{};
        if (!__builtin_add_overflow(a, b, &r)) return r;
        return b > 0 ? Max<T>() : Min<T>();
    }
    template <std::integral T>
    static constexpr T Sub(T a, T b) {
        T r{};
        if (!__builtin_sub_overflow(a, b, &r)) return r;
        return b < 0 ? Max<T>() : Min<T>();
    }
    template <std::integral T>
    static constexpr T Mul(T a, T b) {
        T r{};
        if (!__builtin_mul_overflow(a, b, &r)) return r;
        return (a < 0) != (b < 0) ? Min<T>() : Max<T>();
    }
    // a / b; `whenZero` for b == 0 (and the one quotient beyond the type,
    // min / -1, held at max).
    template <std::integral T>
    static constexpr T Div(T a, T b, T whenZero = 0) {
        if (b == 0) return whenZero;
        if constexpr (std::is_signed_v<T>) {
            if (a == Min<T>() && b == -1) return Max<T>();
        }
        return a / b;
    }
    // a % b; `whenZero` for b == 0.
    template <std::integral T>
    static constexpr T Mod(T a, T b, T whenZero = 0) {
        if (b == 0) return whenZero;
        if constexpr (std::is_signed_v<T>) {
            if (b == -1) return 0;
        }
        return a % b;
    }
    // `v` in the range of To, the nearest end when outside.
    template <std::integral To, std::integral From>
    static constexpr To Clamp(From v) {
        if (std::cmp_less(v, Min<To>())) return Min<To>();
        if (std::cmp_greater(v, Max<To>())) return Max<To>();
        return static_cast<To>(v);
    }
    // A floating value in the range of To; NaN gives `whenNaN`.
    template <std::integral To>
    static To FromDouble(double v, To whenNaN = 0) {
        if (std::isnan(v)) return whenNaN;
        // The ends as doubles: max may round up past the type, so compare with >=.
        if (v <= static_cast<double>(Min<To>())) return Min<To>();
        if (v >= static_cast<double>(Max<To>())) return Max<To>();
        return static_cast<To>(v);
    }
    // A stored count: a negative one counts as none.
    template <std::integral T>
    static constexpr T Count(T stored) {
        return stored < 0 ? T{0} : stored;
    }
    // The next count after a stored one: a negative one counts as none, and
    // the top of the range stays there.
    template <std::integral T>
    static constexpr T Increment(T stored) {
        return Add(Count(stored), T{1});
    }

private:
    template <typename T>
    static constexpr T Min() {
        return std::numeric_limits<T>::min();
    }
    template <typename T>
    static constexpr T Max() {
        return std::numeric_limits<T>::max();
    }
};

}  // namespace engine
