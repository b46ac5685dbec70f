#pragma once

#include "IniText.h"

#include <optional>
#include <string>
#include <string_view>

// The database file. Each call reads or replaces the file, as the profile API does, unless the
// file is held: then the calls work on one parsed copy, and commit() replaces the file once.
class IniFile {
public:
    explicit IniFile(std::string fileName); // only remembers the name
    const std::string& fileName() const { return fileName_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    int readInteger(std::string_view section, std::string_view key, int def) const;
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    bool sectionExists(std::string_view section) const;

    // These throw EIniFileException "Unable to write to <file name>" when the file cannot be
    // replaced; the file is then left as it was.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void eraseSection(std::string_view section);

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

// The class library's whole-number rule: decimal with an optional sign, or hexadecimal after
// "0x" or "$"; anything else, the empty text included, gives the default.
int parseInteger(std::string_view text, int def);
