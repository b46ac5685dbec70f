#include "ContactStore.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> recordKeys = {"meno", "adresa", "tc1", "tc2", "mail", "poradcis"};

std::array<StringList*, 6> columns(ContactStore& s)
{
    return {&s.menoList, &s.adresaList, &s.tc1List, &s.tc2List, &s.mailList, &s.poradcisList};
}

} // namespace

void ContactStore::load(const std::string& fileName)
{
    database = std::make_unique<IniFile>(fileName);
    database->hold();
    recordCount = database->readInteger("ine", "pocet", 50);
    tabsOnTop = database->readBool("ine", "pagepos", true) ? 1 : 0;
    for (StringList* list : {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList, &hitList})
        list->clear();

    const auto cols = columns(*this);
    for (std::int32_t p = 0; p < recordCount; ++p) {
        const std::string section = std::to_string(p);
        if (!database->valueExists(section, "meno"))
            break;
        for (std::size_t k = 0; k < cols.size(); ++k)
            cols[k]->add(database->readString(section, recordKeys[k], k + 1 < cols.size() ? undefinedText : "1"));
    }
    database->discard();
    released_ = false;
}

void ContactStore::save(std::int32_t contactCount, std::int32_t tabsTop)
{
    recordCount = contactCount;
    tabsOnTop = tabsTop;
    database->hold();
    try {
        for (std::int32_t p = 0; p < recordCount; ++p) {
            const std::string section = std::to_string(p);
            if (!database->sectionExists(section))
                break;
            database->eraseSection(section);
        }
        const auto cols = columns(*this);
        for (std::int32_t p = 0; p < contactCount; ++p) {
            const std::string section = std::to_string(p);
            for (std::size_t k = 0; k < cols.size(); ++k)
                database->writeString(section, recordKeys[k], cols[k]->at(p));
        }
        database->writeInteger("ine", "pocet", recordCount);
        database->writeBool("ine", "pagepos", tabsOnTop != 0);
        database->commit();
    } catch (...) {
        database->discard();
        throw;
    }
    for (StringList* list : {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList, &hitList})
        list->clear();
    database.reset();
    released_ = true;
}
