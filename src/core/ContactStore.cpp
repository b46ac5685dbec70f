#include "ContactStore.h"

#include <array>
#include <charconv>

namespace {

constexpr std::array<std::string_view, 6> recordKeys = {"meno", "adresa", "tc1", "tc2", "mail", "poradcis"};

// The name of record section p: its position in decimal.
struct SectionName {
    char text[12];
    std::size_t size;
    explicit SectionName(std::int32_t p)
        : size(static_cast<std::size_t>(std::to_chars(text, text + sizeof text, p).ptr - text))
    {
    }
    operator std::string_view() const { return {text, size}; }
};

// Tells the listener of a change of every row, even when the change ends in an error.
class Resetting {
public:
    explicit Resetting(ContactListener* listener)
        : listener_(listener)
    {
        if (listener_)
            listener_->resetting();
    }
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
    const Resetting resetting(listener);
    database = std::make_unique<IniFile>(fileName);
    database->hold();
    recordCount = database->readInteger("ine", "pocet", 50);
    tabsOnTop = database->readBool("ine", "pagepos", true) ? 1 : 0;
    for (StringList* list : {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList, &hitList})
        list->clear();

    const auto cols = columns();
    for (std::int32_t p = 0; p < recordCount; ++p) {
        bool found = false;
        database->readValues(SectionName(p), recordKeys, [&](std::span<const std::optional<std::string_view>> v) {
            found = v[0].has_value();
            for (std::size_t k = 0; found && k < cols.size(); ++k)
                cols[k]->add(v[k] ? *v[k] : std::string_view(k + 1 < cols.size() ? undefinedText : "1"));
        });
        if (!found)
            break;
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
            const SectionName section(p);
            if (!database->sectionExists(section))
                break;
            database->eraseSection(section);
        }
        const auto cols = columns();
        std::array<std::string_view, 6> values;
        for (std::int32_t p = 0; p < contactCount; ++p) {
            for (std::size_t k = 0; k < cols.size(); ++k)
                values[k] = cols[k]->at(p);
            database->writeValues(SectionName(p), recordKeys, values);
        }
        database->writeInteger("ine", "pocet", recordCount);
        database->writeBool("ine", "pagepos", tabsOnTop != 0);
        database->commit();
    } catch (...) {
        database->discard();
        throw;
    }
    const Resetting resetting(listener);
    for (StringList* list : {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList, &hitList})
        list->clear();
    database.reset();
    released_ = true;
}
