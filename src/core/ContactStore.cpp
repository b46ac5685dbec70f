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
        const auto cols = columns(*this);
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
    for (StringList* list : {&menoList, &adresaList, &tc1List, &tc2List, &mailList, &poradcisList, &hitList})
        list->clear();
    database.reset();
    released_ = true;
}
