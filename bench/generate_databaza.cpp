// Writes a databaza.ini of N contacts into the current folder: generate_databaza N
#include "Generate.h"

#include <charconv>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    int n = 0;
    const char* end = argc == 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
    if (argc != 2 || std::from_chars(argv[1], end, n).ptr != end || n <= 0) {
        std::fprintf(stderr, "usage: generate_databaza N   (N a positive whole number of contacts)\n");
        return 2;
    }
    writeDatabase("databaza.ini", n);
    return 0;
}
