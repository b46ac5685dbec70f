#pragma once

#include "StringList.h"

#include <string_view>
#include <vector>

// The positions of column whose entries match: the code page's upper case of the entry holds
// needle as an unbroken run of bytes. An empty needle matches nothing. In ascending order.
std::vector<int> findMatches(const StringList& column, std::string_view needle);
