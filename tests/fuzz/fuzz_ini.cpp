/*
 * Gives the same input bytes first to the INI reader check and then to the record path check;
 * either one aborts the process on a disagreement, which the fuzzer records as a crash.
 */
#include "ini_reader.h"
#include "record_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    exerciseIniReader(data, size);
    exerciseRecordPaths(data, size);
    return 0;
}
