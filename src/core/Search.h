#pragma once

#include "StringList.h"

#include <string_view>
#include <vector>

// True when the code page's upper case of entry holds needle as an unbroken run of bytes.
// An empty needle matches nothing.
bool entryMatches(std::string_view entry, std::string_view needle);

// The positions of column whose entries match, in ascending order.
std::vector<int> findMatches(const StringList& column, std::string_view needle);
