#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Ordered list of 8-bit texts addressed by 0-based position.
// The list holds only the texts' places: in its own append-only buffer, or in a buffer it shares
// with other lists (the loaded file's bytes), so a load copies no text, and removing an entry
// moves the places on its shorter side only: deleting the first of 100,000 moves nothing.
class StringList {
public:
    int count() const { return static_cast<int>(items_.size() - first_); }
    std::string_view at(int index) const;      // throws EListError outside the list
    void add(std::string_view text);
    void set(int index, std::string_view text);  // throws EListError outside the list; the text gets own storage
    void remove(int index);                     // throws EListError outside the list
    void clear();
    void reserve(std::size_t entries, std::size_t bytes);

    // Texts added with addShared() lie in bytes, which the list keeps alive.
    void share(std::shared_ptr<const char[]> bytes);
    void addShared(std::string_view text) // text lies inside the shared bytes
    {
        const auto offset = static_cast<std::size_t>(text.data() - shared_.get());
        if (offset > offsetLimit || text.size() > lengthLimit)
            add(text);
        else
            items_.push_back(Item{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size()), 1});
    }

private:
    static constexpr std::size_t offsetLimit = 0xFFFFFFFFu;
    static constexpr std::size_t lengthLimit = 0x7FFFFFFFu;
    struct Item {
        std::uint32_t offset;
        std::uint32_t length : 31;
        std::uint32_t shared : 1;
    };
    void check(int index) const;
    Item store(std::string_view text);

    std::shared_ptr<const char[]> shared_;
    std::string bytes_;
    std::vector<Item> items_;
    std::size_t first_ = 0; // items_ before this were removed from the front
};
