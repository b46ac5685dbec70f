#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Loads bytes as a database file, changes the contacts as the variant says, and saves them, each
// both the one-pass way and the general way. difference is empty when the one-pass ways gave
// exactly what the general ways gave wherever they took the file.
struct RecordPaths {
    bool fastLoad = false;
    bool fastSave = false;
    std::string difference;
};

enum class Change : std::uint8_t { None, RemoveFirst, AddOne, AddTwo, KeepOne };

RecordPaths compareRecordPaths(std::string_view bytes, Change change);

// For the fuzzer: the variant from the first byte; aborts on a difference.
void exerciseRecordPaths(const std::uint8_t* data, std::size_t size);
