/*
 * Converts texts between Windows-1250 bytes and Unicode and raises letters to capitals within that
 * code page. A fixed table gives the character of each byte from 0x80 up. The first call that
 * needs the reverse direction or a capital derives two lookups from it, character to byte and byte
 * to capital byte, and later calls share them unchanged. Going from bytes to Unicode needs the
 * fixed table alone.
 */
#include "CodePage.h"

#include <QChar>
#include <QHash>

#include <array>

namespace {

// The upper half of Windows-1250. The five bytes the code page leaves unassigned map to the
// C1 controls of the same number, as Windows' own conversion does, so every byte round-trips.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Takes an unsigned char because a plain char may be signed: 0xE9 would then be -23 and pass as a
// value below 0x80.
char16_t unicodeOf(unsigned char b)
{
    return b < 0x80 ? char16_t(b) : upperHalf[b - 0x80];
}

struct Tables {
    QHash<char16_t, char> toByte;
    std::array<char, 256> upper{};

    Tables()
    {
        // Must be complete before the next loop, which may look up the capital of any byte among
        // all 256 characters.
        for (int b = 0; b < 256; ++b)
            toByte.insert(unicodeOf(static_cast<unsigned char>(b)), static_cast<char>(b));
        for (int b = 0; b < 256; ++b) {
            // A byte stands for itself unless its capital is also in the code page. 0xE8 is
            // U+010D, its capital U+010C is found as 0xC8, so 0xE8 maps to 0xC8; the capital of
            // 0xB5, U+039C, is not found, so 0xB5 stays.
            upper[b] = static_cast<char>(b);
            const char16_t capital = QChar(unicodeOf(static_cast<unsigned char>(b))).toUpper().unicode();
            const auto found = toByte.constFind(capital);
            if (found != toByte.constEnd())
                upper[b] = *found;
        }
    }
};

const Tables& tables()
{
    // Built on the first call; the language makes this initialization happen once even if several
    // threads arrive together.
    static const Tables t;
    return t;
}

} // namespace

namespace cp1250 {

QString toUnicode(std::string_view bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the length is known beforehand and the loop
    // fills every uninitialized place.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes)
        *out++ = QChar(unicodeOf(static_cast<unsigned char>(c)));
    return text;
}

std::string fromUnicode(const QString& text)
{
    const auto& toByte = tables().toByte;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is two units but one character, so it gives one "?" and not two. A lone
        // surrogate falls through to the lookup, is not found there and gives its own "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // one character outside the code page, however it is encoded
            bytes.push_back('?');
            continue;
        }
        const auto found = toByte.constFind(c.unicode());
        bytes.push_back(found != toByte.constEnd() ? *found : '?');
    }
    return bytes;
}

char upper(char c)
{
    return tables().upper[static_cast<unsigned char>(c)];
}

const std::array<char, 256>& upperTable()
{
    return tables().upper;
}

std::string upper(std::string_view bytes)
{
    const auto& table = tables().upper;
    std::string out(bytes.size(), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = table[static_cast<unsigned char>(bytes[i])];
    return out;
}

// Goes from character to byte, to capital byte and back to a character, so a typed text follows
// the same table as the stored bytes. The length never changes.
QString upper(const QString& text)
{
    const auto& t = tables();
    QString out = text;
    for (QChar& c : out) {
        const auto found = t.toByte.constFind(c.unicode());
        if (found != t.toByte.constEnd())
            c = QChar(unicodeOf(static_cast<unsigned char>(t.upper[static_cast<unsigned char>(*found)])));
    }
    return out;
}

} // namespace cp1250
