#include "ini_reader.h"

#include "IniText.h"

#include <cstdlib>
#include <string>

void exerciseIniReader(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The last few bytes, when present, become a value to write.
    const std::string value = bytes.substr(bytes.size() > 8 ? bytes.size() - 8 : 0);

    IniText text(bytes);
    const auto before = text.value("ine", "pocet");
    const std::string pocet = before ? std::string(*before) : std::string();
    text.hasKeys("0");
    text.eraseSection("0");
    text.setValue("0", "meno", value);
    text.setValue("1", "mail", "");

    const IniText again(text.text());
    std::string expected = value;
    for (char& c : expected)
        if (c == '\r' || c == '\n')
            c = ' ';
    const auto meno = again.value("0", "meno");
    const auto pocetAgain = again.value("ine", "pocet");
    if (!meno || *meno != expected || !again.hasKeys("1") || pocetAgain.has_value() != before.has_value()
        || (pocetAgain && *pocetAgain != pocet))
        std::abort();
}
