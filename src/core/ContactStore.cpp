#include "ContactStore.h"

#include "RecordFile.h"

namespace {

records::Columns columns(ContactStore& s)
{
    return {&s.menoList, &s.adresaList, &s.tc1List, &s.tc2List, &s.mailList, &s.poradcisList};
}

} // namespace

void ContactStore::load(const std::string& fileName)
{
    database = std::make_unique<IniFile>(fileName);
    released_ = false;
    for (StringList* list : {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList, &hitList})
        list->clear();
    const auto cols = columns(*this);
    records::Loaded loaded;
    if (!records::load(fileName, cols, loaded)) {
        for (StringList* list : cols)
            list->clear();
        records::loadGeneral(*database, cols, loaded);
    }
    recordCount = loaded.recordCount;
    tabsOnTop = loaded.tabsOnTop;
}

void ContactStore::save(std::int32_t contactCount, std::int32_t tabsTop)
{
    recordCount = contactCount;
    tabsOnTop = tabsTop;
    const auto cols = columns(*this);
    if (!records::save(database->fileName(), cols, recordCount, tabsOnTop))
        records::saveGeneral(*database, cols, recordCount, tabsOnTop);
    for (StringList* list : {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList, &hitList})
        list->clear();
    database.reset();
    released_ = true;
}
