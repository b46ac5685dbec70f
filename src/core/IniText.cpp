#include "IniText.h"

#include <cstring>

namespace {

bool isBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 0x09 && u <= 0x0D) || u == 0x1A;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool hasOuterQuotes(std::string_view v)
{
    return v.size() >= 2 && isQuote(v.front()) && v.front() == v.back();
}

// A value goes inside double quotes when reading would otherwise change it.
std::string encodeValue(std::string_view value)
{
    std::string v(value);
    for (char& c : v)
        if (c == '\r' || c == '\n')
            c = ' ';
    const bool quote = !v.empty() && (isBlank(v.front()) || isBlank(v.back()) || hasOuterQuotes(v));
    return quote ? '"' + v + '"' : v;
}

} // namespace

std::size_t IniText::NameHash::operator()(std::string_view s) const noexcept
{
    std::size_t h = 1469598103934665603ull;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return h;
}

bool IniText::NameEqual::operator()(std::string_view a, std::string_view b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

IniText::Line IniText::parseLine(std::string_view text)
{
    Line line{text, 0, Kind::Other};
    const std::string_view t = trim(text);
    if (t.empty())
        return line;
    if (t.front() == '[' && t.find(']') != std::string_view::npos) {
        line.kind = Kind::Header;
    } else if (t.front() == ';') {
        line.kind = Kind::Comment;
    } else if (const auto eq = text.find('='); eq != std::string_view::npos && !trim(text.substr(0, eq)).empty()) {
        line.kind = Kind::Key;
        line.equals = static_cast<std::uint32_t>(eq);
    }
    return line;
}

std::string_view IniText::keyOf(const Line& line)
{
    return trim(line.text.substr(0, line.equals));
}

std::string_view IniText::valueOf(const Line& line)
{
    return trim(line.text.substr(line.equals + 1));
}

IniText::IniText(std::string bytes)
    : bytes_(std::move(bytes))
{
    std::string_view rest(bytes_);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        bom_ = true;
        rest.remove_prefix(3);
    }
    lines_.reserve(rest.size() / 16 + 1);
    while (!rest.empty()) {
        // A line ends at CR, LF or CR LF; the empty lines that other runs make carry nothing.
        const char* begin = rest.data();
        const char* end = begin + rest.size();
        const char* p = begin;
        while (p != end && *p != '\n' && *p != '\r')
            ++p;
        const std::string_view text(begin, static_cast<std::size_t>(p - begin));
        std::size_t used = text.size();
        if (p != end)
            used += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
        rest.remove_prefix(used);

        lines_.push_back(parseLine(text));
        if (lines_.back().kind == Kind::Header) {
            const std::string_view t = trim(text);
            addSection(trim(t.substr(1, t.rfind(']') - 1)), lines_.size() - 1);
        }
    }
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sections_[i].end = i + 1 < sections_.size() ? sections_[i + 1].header : lines_.size();
}

void IniText::addSection(std::string_view name, std::size_t header)
{
    const int index = static_cast<int>(sections_.size());
    sections_.push_back(Section{name, header, header + 1, -1, -1, false, 0, {}});
    auto [it, inserted] = firstByName_.try_emplace(name, index);
    if (!inserted) {
        Section& first = sections_[static_cast<std::size_t>(it->second)];
        const int last = first.lastSameName < 0 ? it->second : first.lastSameName;
        sections_[static_cast<std::size_t>(last)].nextSameName = index;
        first.lastSameName = index;
    }
}

IniText::Section* IniText::find(std::string_view section)
{
    const auto it = firstByName_.find(section);
    return it == firstByName_.end() ? nullptr : &sections_[static_cast<std::size_t>(it->second)];
}

const IniText::Section* IniText::find(std::string_view section) const
{
    const auto it = firstByName_.find(section);
    return it == firstByName_.end() ? nullptr : &sections_[static_cast<std::size_t>(it->second)];
}

const IniText::Line* IniText::findKey(const Section& s, std::string_view key) const
{
    const NameEqual equal;
    for (std::size_t i = s.header + 1; i < s.end; ++i)
        if (lines_[i].kind == Kind::Key && equal(keyOf(lines_[i]), key))
            return &lines_[i];
    for (const Line& line : s.added)
        if (equal(keyOf(line), key))
            return &line;
    return nullptr;
}

std::optional<std::string_view> IniText::value(std::string_view section, std::string_view key) const
{
    const Section* s = find(section);
    if (!s)
        return std::nullopt;
    const Line* line = findKey(*s, key);
    if (!line)
        return std::nullopt;
    std::string_view v = valueOf(*line);
    if (hasOuterQuotes(v))
        v = v.substr(1, v.size() - 2);
    return v;
}

bool IniText::hasKeys(std::string_view section) const
{
    const Section* s = find(section);
    if (!s)
        return false;
    if (!s->added.empty())
        return true;
    for (std::size_t i = s->header + 1; i < s->end; ++i)
        if (lines_[i].kind == Kind::Key)
            return true;
    return false;
}

std::string_view IniText::own(std::string text)
{
    owned_.push_back(std::move(text));
    return owned_.back();
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    Section* s = find(section);
    if (!s) {
        lines_.push_back(parseLine(own('[' + std::string(section) + ']')));
        const std::string_view header = lines_.back().text;
        addSection(header.substr(1, header.size() - 2), lines_.size() - 1);
        s = &sections_.back();
    }
    if (const Line* found = findKey(*s, key)) {
        // Same key spelling and place; only the value changes.
        Line& line = const_cast<Line&>(*found);
        line.text = own(std::string(line.text.substr(0, line.equals + 1)) + encodeValue(value));
        return;
    }
    if (s->added.empty()) {
        s->insertAfter = s->header;
        for (std::size_t i = s->header + 1; i < s->end; ++i)
            if (lines_[i].kind == Kind::Key || lines_[i].kind == Kind::Comment)
                s->insertAfter = i;
    }
    s->added.push_back(parseLine(own(std::string(key) + '=' + encodeValue(value))));
}

void IniText::eraseSection(std::string_view section)
{
    const auto it = firstByName_.find(section);
    if (it == firstByName_.end())
        return;
    Section& s = sections_[static_cast<std::size_t>(it->second)];
    s.erased = true;
    s.added.clear();
    if (s.nextSameName < 0) {
        firstByName_.erase(it);
        return;
    }
    Section& next = sections_[static_cast<std::size_t>(s.nextSameName)];
    next.lastSameName = s.lastSameName == s.nextSameName ? -1 : s.lastSameName;
    // The map's key must stay valid text: point it at the section that now comes first.
    firstByName_.erase(it);
    firstByName_.emplace(next.name, s.nextSameName);
}

std::string IniText::text() const
{
    std::string out;
    out.reserve(bytes_.size() + bytes_.size() / 8 + 64);
    if (bom_)
        out += "\xEF\xBB\xBF";
    const auto emit = [&out](const Line& line) {
        out += line.text;
        out += "\r\n";
    };
    const std::size_t preamble = sections_.empty() ? lines_.size() : sections_.front().header;
    for (std::size_t i = 0; i < preamble; ++i)
        emit(lines_[i]);
    for (const Section& s : sections_) {
        if (s.erased)
            continue;
        for (std::size_t i = s.header; i < s.end; ++i) {
            emit(lines_[i]);
            if (i == s.insertAfter)
                for (const Line& line : s.added)
                    emit(line);
        }
    }
    return out;
}
