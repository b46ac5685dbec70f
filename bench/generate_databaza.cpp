// Writes a databaza.ini of N contacts into the current folder: generate_databaza N
#include "Generate.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2 || std::atoi(argv[1]) < 0) {
        std::fprintf(stderr, "usage: generate_databaza N\n");
        return 2;
    }
    writeDatabase("databaza.ini", std::atoi(argv[1]));
    return 0;
}
