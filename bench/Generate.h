#pragma once

#include <string>

// A databaza.ini of n contacts, as the program writes it (about 130 bytes a contact).
std::string generateDatabase(int n);
void writeDatabase(const std::string& path, int n);
