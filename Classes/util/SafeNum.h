#pragma once
// Range-safe arithmetic for values that come from a server, a file or the
// host. Each result equals the plain one whenever that one fits; beyond the
// limits of the type it stops at the limit (saturates), and a float that is
// NaN becomes 0:
//
//   info->SetRmb(SafeNum::Add(info->GetRmb(), msg->GetGems()));   // Rmb += Gems
//   int64_t key = SafeNum::Key(playerId, 10, kind);                // id × 10 + kind
//   int64_t end = SafeNum::ToTime(msg->GetEndTm());                // a time as f64
//   int64_t gold = SafeNum::ToInt<int64_t>(msg->GetGold());         // any other f64
//   int n = SafeNum::Narrow<int>(someInt64);                        // stored in an int
//   int i = SafeNum::Clamp(index, 0, count - 1);
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

class SafeNum {
public:
    // a + b, a - b and a × b in the type of a, held at the type's limits.
    template <class T>
    static T Add(T a, T b) {
        static_assert(std::is_integral<T>::value, "integers only");
        T r;
        if (!__builtin_add_overflow(a, b, &r)) return r;
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    template <class T>
    static T Sub(T a, T b) {
        static_assert(std::is_integral<T>::value, "integers only");
        T r;
        if (!__builtin_sub_overflow(a, b, &r)) return r;
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    template <class T>
    static T Mul(T a, T b) {
        static_assert(std::is_integral<T>::value, "integers only");
        T r;
        if (!__builtin_mul_overflow(a, b, &r)) return r;
        return ((a < 0) != (b < 0)) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }

    // A map key made of an id and a small tag: id × scale + tag in 64 bits,
    // which holds every 32-bit id and tag exactly (and keeps their order).
    static int64_t Key(int64_t id, int64_t scale, int64_t tag) { return Add(Mul(id, scale), tag); }

    // An integer of any width into a narrower integer type, held at the
    // target's limits.
    template <class To, class From>
    static To Narrow(From v) {
        static_assert(std::is_integral<To>::value && std::is_integral<From>::value, "integers only");
        using Lim = std::numeric_limits<To>;
        if constexpr (std::is_signed<From>::value) {
            if constexpr (std::is_signed<To>::value) {
                if (static_cast<intmax_t>(v) < static_cast<intmax_t>(Lim::min())) return Lim::min();
            } else if (v < 0) {
                return 0;
            }
        }
        if (v > 0 && static_cast<uintmax_t>(v) > static_cast<uintmax_t>(Lim::max())) return Lim::max();
        return static_cast<To>(v);
    }

    // A number read from the wire into an integer type. A float or double is
    // truncated toward zero as a plain cast does, held at the type's limits,
    // NaN as 0; an integer converts exactly as static_cast does (a u16 read
    // as unsigned, say), which is defined for every value.
    template <class To, class From>
    static To ToInt(From v) {
        static_assert(std::is_integral<To>::value && std::is_arithmetic<From>::value, "numbers only");
        if constexpr (std::is_integral<From>::value) {
            return static_cast<To>(v);
        } else {
            using Lim = std::numeric_limits<To>;
            if (std::isnan(v)) return 0;
            // The limits as long double are exact for every integer type up
            // to 64 bits; the top is tested as "at or above max + 1", to
            // which the nearest float of max may round.
            const long double x = static_cast<long double>(v);
            if (x <= static_cast<long double>(Lim::min())) return Lim::min();
            if (x >= static_cast<long double>(Lim::max()) + 1.0L) return Lim::max();
            return static_cast<To>(v);
        }
    }

    // A time in ms read from the wire as a double: truncated, held within
    // ±kTimeLimitMs (some 285,000 years either way of 1970), NaN as 0, so
    // that the sum or the difference of any two such times fits in 64 bits.
    static constexpr int64_t kTimeLimitMs = int64_t(1) << 53;
    static int64_t ToTime(double v) {
        if (std::isnan(v)) return 0;
        if (v >= static_cast<double>(kTimeLimitMs)) return kTimeLimitMs;
        if (v <= -static_cast<double>(kTimeLimitMs)) return -kTimeLimitMs;
        return static_cast<int64_t>(v);
    }

    template <class T>
    static T Clamp(T v, T lo, T hi) {
        return v < lo ? lo : (hi < v ? hi : v);
    }
};
