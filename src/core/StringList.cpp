/*
 * Keeps each text as an offset and a length, so removing or replacing an entry touches only its
 * item and not the text bytes. The live entries start at items_[first_], so a position is checked
 * against count() first and then shifted by first_. New text from add() and set() goes through
 * store(), which appends to bytes_.
 */
#include "StringList.h"

#include "Errors.h"

#include <algorithm>
#include <limits>
#include <new>

void StringList::check(int index) const
{
    if (index < 0 || index >= count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

StringList::Item StringList::store(std::string_view text)
{
    constexpr auto limit = std::numeric_limits<std::uint32_t>::max();
    // Subtracting from the limit cannot wrap as a sum could, and it keeps later offsets within 32
    // bits.
    if (text.size() > lengthLimit || text.size() > limit - bytes_.size())
        throw std::bad_alloc();
    Item item{static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(text.size()), 0};
    bytes_.append(text);
    return item;
}

std::string_view StringList::at(int index) const
{
    check(index);
    const Item& item = items_[first_ + static_cast<std::size_t>(index)];
    // The view points into the buffer itself, so it may dangle once add() or set() makes bytes_
    // grow.
    return {(item.shared ? shared_.get() : bytes_.data()) + item.offset, item.length};
}

void StringList::add(std::string_view text)
{
    items_.push_back(store(text));
}

void StringList::set(int index, std::string_view text)
{
    check(index);
    // The old bytes stay behind as garbage; edits are few and small next to a load.
    items_[first_ + static_cast<std::size_t>(index)] = store(text);
}

void StringList::remove(int index)
{
    check(index);
    const auto at = items_.begin() + static_cast<std::ptrdiff_t>(first_) + index;
    // With 10 entries, removing 2 shifts entries 0 and 1 up one place and advances first_;
    // removing 7 shifts 8 and 9 down instead.
    if (index < count() / 2) {
        std::move_backward(items_.begin() + static_cast<std::ptrdiff_t>(first_), at, at + 1);
        // The free places at the front are given back once they are as many as the entries.
        if (++first_ > items_.size() / 2) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(first_));
            first_ = 0;
        }
    } else {
        items_.erase(at);
    }
    // With no entries left, no item refers to bytes_ any more; shared_ stays held.
    if (count() == 0) {
        items_.clear();
        first_ = 0;
        bytes_.clear();
    }
}

void StringList::clear()
{
    items_.clear();
    first_ = 0;
    bytes_.clear();
    bytes_.shrink_to_fit();
    items_.shrink_to_fit();
    shared_.reset();
}

void StringList::reserve(std::size_t entries, std::size_t bytes)
{
    items_.reserve(entries);
    bytes_.reserve(bytes);
}

// Shared items hold only offsets, so any still listed would now be read from the new buffer.
void StringList::share(std::shared_ptr<const char[]> bytes)
{
    shared_ = std::move(bytes);
}
