#pragma once

#include "StringList.h"

class IniFile;

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The database file in the layout the program itself writes, read and written in one pass
// without building the general document. Each answers false where the file needs the general
// reader or writer; the results are then exactly what those would give.
namespace records {

inline constexpr std::array<std::string_view, 6> keys = {"meno", "adresa", "tc1", "tc2", "mail", "poradcis"};
using Columns = std::array<StringList*, 6>;

struct Loaded {
    std::int32_t recordCount = 50;
    std::int32_t tabsOnTop = 1;
};

// Fills the empty columns from the file, whose bytes they then share. On false the columns hold
// something partial and must be cleared.
bool load(const std::string& fileName, const Columns& columns, Loaded& out);

// Replaces the file with contacts 0 .. count - 1 of the columns and the settings. Throws
// EIniFileException "Unable to write to <file name>" when the file cannot be replaced, which is
// then left as it was.
bool save(const std::string& fileName, const Columns& columns, std::int32_t count, std::int32_t tabsOnTop);

// The same through the general document of the whole file, for any file: the reference that the
// two above are held against.
void loadGeneral(IniFile& file, const Columns& columns, Loaded& out);
void saveGeneral(IniFile& file, const Columns& columns, std::int32_t count, std::int32_t tabsOnTop);

} // namespace records
