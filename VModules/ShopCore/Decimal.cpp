#include "VModules/ShopCore/Decimal.h"

#include <cmath>

namespace VModules::ShopCore {

namespace {
constexpr unsigned __int128 kMaxMagnitude = (static_cast<unsigned __int128>(1) << 96) - 1;
constexpr int kMaxScale = 28;
}  // namespace

Decimal Decimal::FromInt(int64_t value) {
    Decimal d;
    d.m_negative = value < 0;
    d.m_magnitude = value < 0 ? static_cast<unsigned __int128>(-(value + 1)) + 1 : static_cast<unsigned __int128>(value);
    return d;
}

std::optional<Decimal> Decimal::Parse(const std::string& text) {
    size_t i = 0;
    Decimal d;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.m_negative = text[i++] == '-';
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        d.m_magnitude = d.m_magnitude * 10 + static_cast<unsigned>(c - '0');
        if (d.m_magnitude > kMaxMagnitude) return std::nullopt;
        if (point && ++d.m_scale > kMaxScale) return std::nullopt;
    }
    if (!digits) return std::nullopt;
    if (d.m_magnitude == 0) d.m_negative = false;
    return d;
}

std::optional<Decimal> Decimal::FromWords(const std::vector<int32_t>& words) {
    if (words.size() != 4) return std::nullopt;
    const uint32_t flags = static_cast<uint32_t>(words[3]);
    const int scale = static_cast<int>((flags >> 16) & 0xFF);
    if (scale > kMaxScale) return std::nullopt;
    Decimal d;
    d.m_magnitude = static_cast<unsigned __int128>(static_cast<uint32_t>(words[0])) |
                    static_cast<unsigned __int128>(static_cast<uint32_t>(words[1])) << 32 |
                    static_cast<unsigned __int128>(static_cast<uint32_t>(words[2])) << 64;
    d.m_scale = static_cast<uint8_t>(scale);
    d.m_negative = (flags & 0x80000000u) != 0 && d.m_magnitude != 0;
    return d;
}

std::array<int32_t, 4> Decimal::ToWords() const {
    const auto word = [this](int shift) { return static_cast<int32_t>(static_cast<uint32_t>(m_magnitude >> shift)); };
    const uint32_t flags = static_cast<uint32_t>(m_scale) << 16 | (m_negative ? 0x80000000u : 0u);
    return {word(0), word(32), word(64), static_cast<int32_t>(flags)};
}

std::string Decimal::ToString() const {
    std::string digits;
    unsigned __int128 m = m_magnitude;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    while (digits.size() <= m_scale) digits.insert(digits.begin(), '0');
    if (m_scale > 0) digits.insert(digits.end() - m_scale, '.');
    return m_negative ? "-" + digits : digits;
}

double Decimal::ToDouble() const {
    const double value = static_cast<double>(m_magnitude) / std::pow(10.0, m_scale);
    return m_negative ? -value : value;
}

}  // namespace VModules::ShopCore
