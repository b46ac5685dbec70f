/*
 * Keeps the contacts in parallel columns and tells an optional listener of each change to them.
 * Loading and saving first try the record routines on the whole file and fall back to the general
 * ones, working through the IniFile, when those return false. A successful save empties the
 * columns and drops the IniFile, so another load must come before the next save.
 */
#include "ContactStore.h"

#include "RecordFile.h"

namespace {

// Tells the listener of a change of every row, even when the change ends in an error.
class Resetting {
public:
    explicit Resetting(ContactListener* listener)
        : listener_(listener)
    {
        if (listener_)
            listener_->resetting();
    }
    // Runs on a normal return and on an exception alike, so each resetting() is matched by a
    // reset().
    ~Resetting()
    {
        if (listener_)
            listener_->reset();
    }
    Resetting(const Resetting&) = delete;
    Resetting& operator=(const Resetting&) = delete;

private:
    ContactListener* listener_;
};

} // namespace

std::array<StringList*, 6> ContactStore::columns()
{
    return {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList};
}

std::array<const StringList*, 6> ContactStore::columns() const
{
    return {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList};
}

void ContactStore::append(const ContactTexts& texts)
{
    if (listener)
        listener->appending(menoList.count());
    // The first five columns line up with the five texts, so one index serves both; the sixth, the
    // sequence number, is filled separately below. recordCount itself is not raised here.
    const auto cols = columns();
    for (std::size_t k = 0; k < texts.size(); ++k)
        cols[k]->add(texts[k]);
    poradcisList.add(std::to_string(recordCount));
    if (listener)
        listener->appended();
}

void ContactStore::replace(int p, const ContactTexts& texts)
{
    menoList.at(p); // a position outside the list fails before anything changes
    const auto cols = columns();
    for (std::size_t k = 0; k < texts.size(); ++k)
        cols[k]->set(p, texts[k]);
    if (listener)
        listener->replaced(p);
}

void ContactStore::remove(int p)
{
    // Checked before the listener hears of it, so a bad position cannot leave a removing() without
    // its removed().
    menoList.at(p);
    if (listener)
        listener->removing(p);
    for (StringList* column : columns())
        column->remove(p);
    if (listener)
        listener->removed();
}

void ContactStore::load(const std::string& fileName)
{
    // Declared first and so destroyed last: the listener hears reset() only after the columns and
    // both settings have their final values.
    const Resetting resetting(listener);
    database = std::make_unique<IniFile>(fileName);
    released_ = false;
    const auto cols = columns();
    for (StringList* list : cols)
        list->clear();
    hitList.clear();
    records::Loaded loaded;
    if (!records::load(fileName, cols, loaded)) {
        // The fallback starts from empty columns, whatever the first attempt had already added.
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
    const auto cols = columns();
    if (!records::save(database->fileName(), cols, recordCount, tabsOnTop))
        records::saveGeneral(*database, cols, recordCount, tabsOnTop);
    // Begun only after the writing: if that throws, the rows are still there and the listener is
    // told nothing.
    const Resetting resetting(listener);
    for (StringList* list : cols)
        list->clear();
    hitList.clear();
    database.reset();
    released_ = true;
}
