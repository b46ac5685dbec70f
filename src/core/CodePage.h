#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>

// Texts are kept as Windows-1250 bytes; Unicode exists only where a window shows or reads them.
namespace cp1250 {

QString toUnicode(std::string_view bytes);
// A character the code page lacks becomes "?", as Windows converts it, not the 0x1A of Qt.
std::string fromUnicode(const QString& text);

// Upper case by the code page's own letters: "č" becomes "Č"; "ß" and "µ" have no capital here.
char upper(char c);
const std::array<char, 256>& upperTable();
std::string upper(std::string_view bytes);
// The same rule on a typed text; characters outside the code page are left as they are.
QString upper(const QString& text);

} // namespace cp1250
