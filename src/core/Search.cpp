/*
 * Scans a column entry by entry, folding only the entry to upper case, so the needle must already
 * be in the code page's upper case to match.
 */
#include "Search.h"

#include "CodePage.h"

#include <string>

namespace {

bool matchesInto(std::string& scratch, std::string_view entry, std::string_view needle)
{
    if (needle.empty() || entry.size() < needle.size())
        return false;
    const auto& upper = cp1250::upperTable();
    scratch.resize(entry.size());
    // Without the cast, bytes from 0x80 up would give a negative index where char is signed.
    for (std::size_t i = 0; i < entry.size(); ++i)
        scratch[i] = upper[static_cast<unsigned char>(entry[i])];
    return std::string_view(scratch).find(needle) != std::string_view::npos;
}

} // namespace

std::vector<int> findMatches(const StringList& column, std::string_view needle)
{
    std::vector<int> hits;
    std::string scratch;
    for (int p = 0; p < column.count(); ++p)
        if (matchesInto(scratch, column.at(p), needle))
            hits.push_back(p);
    return hits;
}
