#pragma once

#include "IniFile.h"
#include "StringList.h"

#include <cstdint>
#include <memory>
#include <string>

// The contacts as six parallel columns: entry p of every column belongs to the contact at
// record position p. The windows change the columns directly.
struct ContactStore {
    StringList menoList;
    StringList adresaList;
    StringList tc1List;
    StringList tc2List;
    StringList mailList;
    StringList poradcisList;
    StringList hitList;
    std::int32_t recordCount = 0;
    std::int32_t tabsOnTop = 0;
    std::unique_ptr<IniFile> database;

    // Reads the file once. Loading ends at the first record section without a "meno" key.
    void load(const std::string& fileName);
    // Writes contacts 0 .. contactCount - 1 and the settings in one atomic replacement, then
    // releases the store. On EIniFileException the file and the store are as they were.
    void save(std::int32_t contactCount, std::int32_t tabsTop);
    bool released() const { return released_; }

private:
    bool released_ = false;
};

inline constexpr const char* undefinedText = "Nedefinovan\xE9"; // "Nedefinované" in Windows-1250
