/*
 * Reads and writes named values of an INI file by way of IniText, which does the parsing and
 * editing. Reads get their text from current(): the held copy, or the file parsed into the
 * caller's scratch. Writes pass an edit to change(), which applies it to the held copy, or reads,
 * edits and replaces the file at once. After hold(), edits reach the disk only through commit().
 */
#include "IniFile.h"

#include "Errors.h"
#include "FileSystem.h"

#include <cstdint>


int parseInteger(std::string_view text, int def)
{
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    bool hex = false;
    if (!s.empty() && s[0] == '$') {
        hex = true;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    }
    // A lone sign or prefix, such as "-" or "$", leaves no digits.
    if (s.empty())
        return def;
    std::uint64_t value = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return def;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value stays below 2^32 and the next multiplication cannot
        // overflow 64 bits, however long the text.
        if (value > 0xFFFFFFFFull)
            return def;
    }
    if (hex) {
        // Hexadecimal fills the 32 bits: $FFFFFFFF is -1.
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        // Negated in 64 bits, since the negative of $80000000 does not fit an int; -$FFFFFFFF
        // gives 1.
        return negative ? static_cast<int>(-static_cast<std::int64_t>(bits)) : bits;
    }
    // The negative range is one wider: -2147483648 is read, 2147483648 gives the default.
    if (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull)
        return def;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

IniFile::IniFile(std::string fileName)
    : fileName_(std::move(fileName))
{
}

// The caller owns scratch, so views into a freshly parsed text last until the caller returns;
// readString() copies its result for that reason.
const IniText& IniFile::current(std::optional<IniText>& scratch) const
{
    if (held_)
        return *held_;
    scratch.emplace(files::readAll(fileName_));
    return *scratch;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const
{
    std::optional<IniText> scratch;
    const auto v = current(scratch).value(section, key);
    return std::string(v ? *v : def);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const
{
    std::optional<IniText> scratch;
    const auto v = current(scratch).value(section, key);
    return v ? parseInteger(*v, def) : def;
}

// Any nonzero number is true; text that is not a number, such as "true", gives def.
bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const
{
    std::optional<IniText> scratch;
    return current(scratch).hasKeys(section);
}

template <typename Change>
void IniFile::change(Change&& apply)
{
    if (held_) {
        apply(*held_);
        return;
    }
    IniText text(files::readAll(fileName_));
    apply(text);
    // The file is replaced even when the edit changed nothing, as when the section to erase is
    // missing.
    replaceFile(text);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    change([&](IniText& t) { t.setValue(section, key, value); });
}

void IniFile::writeValues(std::string_view section, std::span<const std::string_view> keys, std::span<const std::string_view> values)
{
    change([&](IniText& t) { t.setValues(section, keys, values); });
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseSection(std::string_view section)
{
    change([&](IniText& t) { t.eraseSection(section); });
}

void IniFile::hold()
{
    // Edits not yet committed are dropped here, and if readAll() throws, no old copy stays held.
    held_.reset();
    held_.emplace(files::readAll(fileName_));
}

void IniFile::discard()
{
    held_.reset();
}

void IniFile::commit()
{
    if (!held_)
        return;
    // A destructor does the release, so it comes after replaceFile() has used the copy, and also
    // when that throws.
    struct Release {
        std::optional<IniText>& held;
        ~Release() { held.reset(); }
    } release{held_};
    replaceFile(*held_);
}

void IniFile::replaceFile(const IniText& text) const
{
    files::Replacement file(fileName_);
    if (!(file.write(text.text()) && file.commit()))
        throw EIniFileException("Unable to write to " + fileName_);
}
