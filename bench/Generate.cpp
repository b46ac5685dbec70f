/*
 * Builds the whole database text in memory, then writes it in one go. Values come from the
 * contact's index by remainders, not at random, so one n gives the same bytes in each run.
 */
#include "Generate.h"

#include <cstdio>
#include <stdexcept>

std::string generateDatabase(int n)
{
    // The bytes are Windows-1250. "Du\x9A" "an" is split because the escape would otherwise take
    // the a as another hex digit.
    static const char* first[] = {"J\xE1n", "Eva", "Peter", "M\xE1ria", "\xBCubo\x9A", "Zuzana", "Du\x9A" "an", "Katar\xEDna"};
    static const char* last[] = {"Vzorov\xFD", "Nov\xE1k", "Kov\xE1\xE8", "Hor\xE1kov\xE1", "\x8Atef\xE1nik", "Bielik"};
    static const char* street[] = {"Hlavn\xE1", "Dlh\xE1", "\x8Akolsk\xE1", "Z\xE1hradn\xE1", "Ru\x9Eov\xE1"};
    std::string out;
    // The cast comes before the multiplication, which in int would overflow from about 15.3
    // million contacts.
    out.reserve(static_cast<std::size_t>(n) * 140 + 64);
    for (int p = 0; p < n; ++p) {
        const std::string i = std::to_string(p);
        out += "[" + i + "]\r\nmeno=" + first[p % 8] + " " + last[p % 6] + " " + i + "\r\nadresa=" + street[p % 5] + " "
             + std::to_string(p % 997 + 1) + ", Mesto " + std::to_string(p % 89) + "\r\ntc1=02 " + std::to_string(1000000 + p)
             + "\r\ntc2=0900 " + std::to_string(100000 + p) + "\r\nmail=kontakt" + i + "@example.org\r\nporadcis=" + i + "\r\n";
    }
    out += "[ine]\r\npocet=" + std::to_string(n) + "\r\npagepos=1\r\n";
    return out;
}

void writeDatabase(const std::string& path, int n)
{
    const std::string bytes = generateDatabase(n);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // fclose is checked too, since buffered bytes may fail only when they are flushed there.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        throw std::runtime_error("cannot write " + path);
}
