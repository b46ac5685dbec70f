#pragma once

#include <cstddef>
#include <cstdint>

// Parses bytes as a database file, writes into it and checks that the writes read back; aborts
// on any disagreement, so a fuzzer and the corpus replay both notice.
void exerciseIniReader(const std::uint8_t* data, std::size_t size);
