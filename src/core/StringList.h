#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Ordered list of 8-bit texts addressed by 0-based position.
// The texts live in one append-only buffer and the list holds only their places, so
// removing the first of 100,000 entries moves a few hundred kilobytes, not 100,000 strings.
class StringList {
public:
    int count() const { return static_cast<int>(items_.size()); }
    std::string_view at(int index) const;      // throws EListError outside the list
    void add(std::string_view text);
    void set(int index, std::string_view text);  // throws EListError outside the list
    void remove(int index);                     // throws EListError outside the list
    void clear();
    void reserve(std::size_t entries, std::size_t bytes);

private:
    struct Item {
        std::uint32_t offset;
        std::uint32_t length;
    };
    void check(int index) const;
    Item store(std::string_view text);

    std::string bytes_;
    std::vector<Item> items_;
};
