#pragma once

#include "IniText.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The database file. Each call reads or replaces the file, as the profile API does, unless the
// file is held: then the calls work on one parsed copy, and commit() replaces the file once.
class IniFile {
public:
    explicit IniFile(std::string fileName); // only remembers the name
    const std::string& fileName() const { return fileName_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    int readInteger(std::string_view section, std::string_view key, int def) const;
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    bool sectionExists(std::string_view section) const;
    // Reads several keys of one section in one pass; fn gets the values (nothing for a missing
    // key), which stay valid only during the call.
    template <typename Fn>
    void readValues(std::string_view section, std::span<const std::string_view> keys, Fn&& fn) const;

    // These throw EIniFileException "Unable to write to <file name>" when the file cannot be
    // replaced; the file is then left as it was.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void eraseSection(std::string_view section);
    // As writeString for each key in turn, with one replacement of the file at most.
    void writeValues(std::string_view section, std::span<const std::string_view> keys, std::span<const std::string_view> values);

    void hold();
    void commit();  // throws like a write; the copy is let go of either way
    void discard();

private:
    template <typename Change>
    void change(Change&& apply);
    const IniText& current(std::optional<IniText>& scratch) const;
    void replaceFile(const IniText& text) const;

    std::string fileName_;
    std::optional<IniText> held_;
};

template <typename Fn>
void IniFile::readValues(std::string_view section, std::span<const std::string_view> keys, Fn&& fn) const
{
    std::optional<IniText> scratch;
    std::vector<std::optional<std::string_view>> found(keys.size());
    current(scratch).values(section, keys, found);
    fn(std::span<const std::optional<std::string_view>>(found));
}

// Whole numbers as the Windows program reads them: decimal with an optional sign, or hexadecimal after
// "0x" or "$"; anything else, the empty text included, gives the default.
int parseInteger(std::string_view text, int def);
