// One operation on a database file in a process of its own, as the program does it at its start
// and its end: the fresh regime, timed from outside as a whole process.
//   fresh_once read|load|copy|loadsave FILE
#include "ContactStore.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string readWhole(const char* path)
{
    std::string bytes;
    if (std::FILE* f = std::fopen(path, "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string mode = argv[1];
    if (mode == "read" || mode == "copy") {
        const std::string bytes = readWhole(argv[2]);
        if (mode == "copy") {
            // The baseline of a save: the same bytes to a new file, on disk.
            std::FILE* f = std::fopen((std::string(argv[2]) + ".copy").c_str(), "wb");
            if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0
                || ::fsync(::fileno(f)) != 0 || std::fclose(f) != 0)
                return 1;
        }
        return bytes.empty() ? 1 : 0;
    }
    ContactStore store;
    store.load(argv[2]);
    if (mode == "loadsave")
        store.save(store.menoList.count(), store.tabsOnTop);
    else if (mode != "load")
        return 2;
    return store.released() || store.menoList.count() > 0 ? 0 : 1;
}
