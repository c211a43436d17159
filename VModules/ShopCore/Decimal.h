#pragma once
// An exact base-10 price: a magnitude of at most 96 bits, a sign and a scale
// (digits after the point, 0 to 28). "6.00" keeps its two zeros, so the text
// a price was written with comes back unchanged. The stored form is four
// 32-bit words: low, middle and high magnitude, then a flags word with the
// scale in bits 16-23 and the sign in bit 31.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VModules::ShopCore {

class Decimal {
public:
    Decimal() = default;
    static Decimal FromInt(int64_t value);

    // Invariant-culture text: optional sign, digits, optional "." and digits.
    static std::optional<Decimal> Parse(const std::string& text);
    // Four stored words; anything else (or a scale above 28) reads as none.
    static std::optional<Decimal> FromWords(const std::vector<int32_t>& words);
    std::array<int32_t, 4> ToWords() const;

    // Invariant-culture text with every stored digit ("6.00").
    std::string ToString() const;
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    bool IsZero() const { return m_magnitude == 0; }
    int Scale() const { return m_scale; }

    // Equal in value: 6 and 6.00 are the same price.
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.ToDouble() == b.ToDouble(); }

private:
    unsigned __int128 m_magnitude = 0;
    bool m_negative = false;
    uint8_t m_scale = 0;
};

}  // namespace VModules::ShopCore
