/*
 * Runs the indexed IniText and a plain linear Model over the same bytes and aborts when they
 * answer a lookup differently. The comparison is repeated after each erased section, so both sides
 * must drop the same one of several sections with equal names. At the end a value is written, the
 * resulting text is parsed afresh, and the value must come back with its line breaks turned into
 * spaces.
 */
#include "ini_reader.h"

#include "IniText.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

bool blank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 0x09 && u <= 0x0D) || u == 0x1A;
}

std::string trimmed(std::string s)
{
    // The end goes first, so a string of nothing but blanks is already empty when the scan from
    // the front starts.
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    return s.substr(i);
}

bool same(const std::string& a, const std::string& b)
{
    // Equal lengths are required first, which also keeps b[i] in range. The casts below are needed
    // because tolower is defined only for unsigned char values and EOF.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The same text rules the slow and obvious way, to hold the indexed document against.
struct Model {
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
        bool erased = false;
    };
    std::vector<Section> sections;

    explicit Model(std::string bytes)
    {
        // With the byte order mark left in, a header on the first line would not start with '['
        // and its section would be lost.
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        std::string line;
        // Goes one step past the last byte so that a final line without a line break is taken too.
        for (std::size_t i = 0; i <= bytes.size(); ++i) {
            if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') {
                line += bytes[i];
                continue;
            }
            take(trimmed(line));
            line.clear();
            if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
                ++i;
        }
    }
    void take(const std::string& t)
    {
        if (t.empty() || t[0] == ';')
            return;
        // The name runs to the last ']', so "[a]b]" gives rfind 4, substr(1, 3) and the name
        // "a]b". A line with '[' but no ']' goes on and may still count as a key.
        if (t[0] == '[' && t.find(']') != std::string::npos) {
            sections.push_back({trimmed(t.substr(1, t.rfind(']') - 1)), {}, false});
            return;
        }
        const auto eq = t.find('=');
        // Keys ahead of the first header and keys with a blank name are dropped.
        if (eq == std::string::npos || sections.empty() || trimmed(t.substr(0, eq)).empty())
            return;
        std::string v = trimmed(t.substr(eq + 1));
        // Quotes go after trimming, so blanks inside them survive. The length test keeps a lone
        // quote character as it is.
        if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v[0] == v.back())
            v = v.substr(1, v.size() - 2);
        sections.back().keys.push_back({trimmed(t.substr(0, eq)), v});
    }
    Section* first(const std::string& name)
    {
        for (Section& s : sections)
            if (!s.erased && same(s.name, name))
                return &s;
        return nullptr;
    }
    std::optional<std::string> value(const std::string& section, const std::string& key)
    {
        // Just the first live section of that name is searched: a key missing there is not looked
        // up in a later section of the same name, and of equal keys the first wins.
        if (Section* s = first(section))
            for (const auto& [k, v] : s->keys)
                if (same(k, key))
                    return v;
        return std::nullopt;
    }
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

void exerciseIniReader(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    IniText text(bytes);
    Model model(bytes);
    const char* names[] = {"0", "1", "a", "ine"};
    const char* keys[] = {"meno", "k", "pocet", "a"};
    const auto agree = [&] {
        for (const char* s : names)
            for (const char* k : keys) {
                const auto got = text.value(s, k);
                const auto want = model.value(s, k);
                check(got.has_value() == want.has_value() && (!got || std::string(*got) == *want));
            }
    };
    agree();
    // The input's first bytes choose sections to erase, one after another.
    for (std::size_t i = 0; i < size && i < 4; ++i) {
        const char* name = names[data[i] % 4];
        text.eraseSection(name);
        if (auto* s = model.first(name))
            s->erased = true;
        agree();
    }

    // Writes read back, also from the rewritten text.
    const std::string value = bytes.substr(bytes.size() > 8 ? bytes.size() - 8 : 0);
    text.setValue("0", "meno", value);
    // hasKeys("1") must hold below even when this empty value is the section's one key.
    text.setValue("1", "mail", "");
    std::string expected = value;
    // CR and LF are replaced one by one, so "a\r\nb" is expected back with two spaces.
    for (char& c : expected)
        if (c == '\r' || c == '\n')
            c = ' ';
    const IniText again(text.text());
    const auto meno = again.value("0", "meno");
    check(meno && *meno == expected && again.hasKeys("1"));
}
