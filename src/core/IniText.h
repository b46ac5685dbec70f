#pragma once

#include "IniRules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text of an INI file as the Windows profile API reads and rewrites it: sections and keys
// are found by name without regard to ASCII case, the first of duplicates wins, and every line
// the program does not own is written back as it was.
class IniText {
public:
    explicit IniText(std::string bytes = {});
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;
    // Not movable either: the index points into the text, which a short string would carry along.

    // The value with one outer pair of matching quotes removed; nothing when the key is missing.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    // The same for several keys of one section, found in one pass.
    void values(std::string_view section, std::span<const std::string_view> keys,
                std::span<std::optional<std::string_view>> out) const;
    // True when the section holds at least one key.
    bool hasKeys(std::string_view section) const;

    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // As setValue for each key in turn.
    void setValues(std::string_view section, std::span<const std::string_view> keys, std::span<const std::string_view> values);
    void eraseSection(std::string_view section);

    // The whole file: every line ends in CR LF.
    std::string text() const;

private:
    using Kind = ini::Kind;
    struct Line {
        std::string_view text;   // as in the file, untrimmed
        std::uint32_t equals = 0; // position of the first "=" of a key line
        Kind kind = Kind::Other;
    };
    struct Section {
        std::string_view name;    // trimmed, as spelled in the header
        std::size_t header = 0;   // index of the header line in lines_
        std::size_t end = 0;      // one past its last line in lines_
        int nextSameName = -1;    // the next section of that name, which takes over on erase
        int lastSameName = -1;    // kept on the first of a name only
        bool erased = false;
        std::size_t insertAfter = 0; // where added keys go, valid once added is not empty
        std::vector<Line> added;     // new keys, in the order written
    };
    // Open addressing over the section names, small enough to stay in the cache: a slot stays
    // once a name is known, and points at the first live section of that name, or, after the last
    // one of the name is erased, at that erased section, whose name it still is.
    struct Slot {
        std::uint32_t hash = 0;
        int ref = -1; // -1 empty; p >= 0 live section p; -2 - p erased section p, no live one
    };
    static int sectionOf(int ref) { return ref >= 0 ? ref : -2 - ref; }

    static Line parseLine(std::string_view text);
    static std::string_view keyOf(const Line& line);
    static std::string_view valueOf(const Line& line); // quotes removed
    Slot& slotFor(std::string_view name, std::uint32_t hash);
    void addSection(std::string_view name, std::size_t header);
    Section* find(std::string_view section);
    const Section* find(std::string_view section) const;
    void setValue(Section& s, std::string_view key, std::string_view value);
    std::string_view own(std::initializer_list<std::string_view> parts);

    std::string bytes_;
    bool bom_ = false;
    std::vector<std::unique_ptr<char[]>> blocks_; // texts of changed and new lines, never moved
    std::size_t blockFree_ = 0;
    char* blockNext_ = nullptr;
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    std::vector<Slot> slots_;
    std::size_t slotsUsed_ = 0;
    mutable int lastFound_ = -1; // the live section that find() returned last
};
