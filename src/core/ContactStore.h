#pragma once

#include "IniFile.h"
#include "StringList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A contact's name, address, landline, mobile and e-mail, in that order.
using ContactTexts = std::array<std::string, 5>;

// Told of every change of the contacts' rows, each begun before the columns change and ended
// after, so that a view over menoList never sees it half done.
class ContactListener {
public:
    virtual void appending(int position) = 0;
    virtual void appended() = 0;
    virtual void replaced(int position) = 0;
    virtual void removing(int position) = 0;
    virtual void removed() = 0;
    virtual void resetting() = 0;
    virtual void reset() = 0;

protected:
    ~ContactListener() = default;
};

// The contacts as six parallel columns: entry p of every column belongs to the contact at
// record position p.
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
    ContactListener* listener = nullptr;

    // The six columns in the order of the record's keys, the five texts first.
    std::array<StringList*, 6> columns();
    std::array<const StringList*, 6> columns() const;

    // Adds the contact behind the last one, with the decimal text of recordCount as its
    // sequence-number text.
    void append(const ContactTexts& texts);
    // Replaces the five texts of the contact at position p; its sequence-number text stays.
    void replace(int p, const ContactTexts& texts);
    // Removes the contact at position p; later contacts move up by one.
    void remove(int p);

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
