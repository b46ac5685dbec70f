#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How the profile API reads the text of a line and compares names; shared by the general
// document and the one-pass load and save, which must agree with it to the byte.
namespace ini {

inline bool isBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 0x09 && u <= 0x0D) || u == 0x1A;
}

inline std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

inline char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

inline bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

inline bool hasOuterQuotes(std::string_view v)
{
    return v.size() >= 2 && isQuote(v.front()) && v.front() == v.back();
}

// A value goes inside double quotes when reading would otherwise change it.
inline bool needsQuotes(std::string_view v)
{
    return !v.empty() && (isBlank(v.front()) || isBlank(v.back()) || hasOuterQuotes(v));
}

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

enum class Kind : std::uint8_t { Other, Comment, Key, Header };

struct LineKind {
    Kind kind = Kind::Other;
    std::uint32_t equals = 0; // position of the first "=" of a key line
};

inline LineKind classify(std::string_view text)
{
    // Most lines are "key=value" with nothing to trim before the key, and a short key.
    if (!text.empty() && !isBlank(text.front()) && text.front() != '[' && text.front() != ';') {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '=')
                return i == 0 ? LineKind{} : LineKind{Kind::Key, static_cast<std::uint32_t>(i)};
        return {};
    }
    const std::string_view t = trim(text);
    if (t.empty())
        return {};
    if (t.front() == '[' && t.find(']') != std::string_view::npos)
        return {Kind::Header, 0};
    if (t.front() == ';')
        return {Kind::Comment, 0};
    if (const auto eq = text.find('='); eq != std::string_view::npos && !trim(text.substr(0, eq)).empty())
        return {Kind::Key, static_cast<std::uint32_t>(eq)};
    return {};
}

// The name a header line opens: the text up to its last "]", trimmed.
inline std::string_view headerName(std::string_view line)
{
    const std::string_view t = trim(line);
    return trim(t.substr(1, t.rfind(']') - 1));
}

inline std::string_view keyOf(std::string_view line, std::uint32_t equals)
{
    return trim(line.substr(0, equals));
}

// The value as a read gives it: trimmed, one outer pair of matching quotes removed.
inline std::string_view valueOf(std::string_view line, std::uint32_t equals)
{
    std::string_view v = trim(line.substr(equals + 1));
    if (hasOuterQuotes(v))
        v = v.substr(1, v.size() - 2);
    return v;
}

// The first CR or LF in [p, end), or end. Sixteen bytes at a time where the processor has the
// instructions: lines are short, and a call of memchr per line costs more than the search.
inline const char* lineBreak(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto hit = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (hit)
            return p + std::countr_zero(hit);
        p += 16;
    }
#endif
    while (p != end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Splits off the first line of rest. A line ends at CR, LF or CR LF.
inline std::string_view nextLine(std::string_view& rest)
{
    const char* begin = rest.data();
    const char* end = begin + rest.size();
    const char* p = lineBreak(begin, end);
    const std::string_view text(begin, static_cast<std::size_t>(p - begin));
    std::size_t used = text.size();
    if (p != end)
        used += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
    rest.remove_prefix(used);
    return text;
}

} // namespace ini
