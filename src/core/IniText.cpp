/*
 * Keeps an INI file as a list of lines that are views into the original bytes, with each section a
 * range of those lines, found through a hash table of names. Edits leave the original bytes alone:
 * own() stores new text in separate blocks, changed lines are pointed at it, new keys wait in
 * their section's added list, and erased sections are only flagged. text() puts the result
 * together from these parts. Line numbers of the parsed file therefore stay fixed, and views
 * handed out stay valid while the object lives.
 */
#include "IniText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using namespace ini;

// Case is folded first, so names that sameName() holds equal get equal hashes; the lookups compare
// hashes before names and would otherwise miss "ABC" for "abc".
std::uint32_t nameHash(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 16777619u;
    // Spread the bits: the table uses the low ones, and "1" .. "99999" differ little there.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

} // namespace

IniText::Line IniText::parseLine(std::string_view text)
{
    const LineKind k = classify(text);
    return Line{text, k.equals, k.kind};
}

std::string_view IniText::keyOf(const Line& line)
{
    return ini::keyOf(line.text, line.equals);
}

std::string_view IniText::valueOf(const Line& line)
{
    return ini::valueOf(line.text, line.equals);
}

IniText::IniText(std::string bytes)
    : bytes_(std::move(bytes))
{
    std::string_view rest(bytes_);
    if (rest.starts_with(byteOrderMark)) {
        bom_ = true;
        rest.remove_prefix(3);
    }
    // A guess of 16 bytes a line, to spare regrowth; more lines still fit.
    lines_.reserve(rest.size() / 16 + 1);
    while (!rest.empty()) {
        lines_.push_back(parseLine(nextLine(rest)));
        if (lines_.back().kind == Kind::Header)
            addSection(headerName(lines_.back().text), lines_.size() - 1);
    }
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sections_[i].end = i + 1 < sections_.size() ? sections_[i + 1].header : lines_.size();
}

// Gives the slot that holds the name, or the empty one where it belongs; the caller fills it and
// counts it. The reference lasts until the next call, which may grow the table.
IniText::Slot& IniText::slotFor(std::string_view name, std::uint32_t hash)
{
    // At most half the slots are used, so every probe meets an empty one and stops. With 64 slots,
    // the 33rd name doubles the table; the size stays a power of two, as the masks need.
    if ((slotsUsed_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.ref != -1) {
                // Names are distinct here, so the stored hash is enough to place a slot again.
                std::size_t i = s.hash & (slots_.size() - 1);
                while (slots_[i].ref != -1)
                    i = (i + 1) & (slots_.size() - 1);
                slots_[i] = s;
            }
    }
    std::size_t i = hash & (slots_.size() - 1);
    while (slots_[i].ref != -1
           && !(slots_[i].hash == hash && sameName(sections_[static_cast<std::size_t>(sectionOf(slots_[i].ref))].name, name)))
        i = (i + 1) & (slots_.size() - 1);
    return slots_[i];
}

// A new name, or one whose sections are all erased, gets this section as its first. Otherwise the
// section joins the end of that name's chain and is found only once those before it are erased.
void IniText::addSection(std::string_view name, std::size_t header)
{
    const int index = static_cast<int>(sections_.size());
    sections_.push_back(Section{name, header, header + 1, -1, -1, false, 0, {}});
    const std::uint32_t hash = nameHash(name);
    Slot& slot = slotFor(name, hash);
    // A slot left by an erased name was counted already.
    if (slot.ref == -1)
        ++slotsUsed_;
    if (slot.ref < 0) {
        slot = Slot{hash, index};
        return;
    }
    Section& first = sections_[static_cast<std::size_t>(slot.ref)];
    // The first section remembers the tail, so no walk is needed. If 0 and 3 share a name and 5
    // joins, 3 links to 5 and 0 records 5 as last.
    const int last = first.lastSameName < 0 ? slot.ref : first.lastSameName;
    sections_[static_cast<std::size_t>(last)].nextSameName = index;
    first.lastSameName = index;
}

IniText::Section* IniText::find(std::string_view section)
{
    return const_cast<Section*>(std::as_const(*this).find(section));
}

const IniText::Section* IniText::find(std::string_view section) const
{
    // A save asks for the same section several times in a row: whether it exists, to erase it.
    if (lastFound_ >= 0 && sameName(sections_[static_cast<std::size_t>(lastFound_)].name, section))
        return &sections_[static_cast<std::size_t>(lastFound_)];
    // With no slots the mask below would be all ones and the index out of bounds.
    if (slots_.empty())
        return nullptr;
    const std::uint32_t hash = nameHash(section);
    std::size_t i = hash & (slots_.size() - 1);
    while (slots_[i].ref != -1) {
        const Slot& slot = slots_[i];
        if (slot.hash == hash && sameName(sections_[static_cast<std::size_t>(sectionOf(slot.ref))].name, section)) {
            // A name has one slot, so an erased one ends the search.
            if (slot.ref < 0)
                return nullptr;
            lastFound_ = slot.ref;
            return &sections_[static_cast<std::size_t>(slot.ref)];
        }
        i = (i + 1) & (slots_.size() - 1);
    }
    return nullptr;
}

// out needs an entry for each key. A line fills one entry at most, so the keys should differ from
// each other.
void IniText::values(std::string_view section, std::span<const std::string_view> keys,
                     std::span<std::optional<std::string_view>> out) const
{
    for (auto& v : out)
        v.reset();
    const Section* s = find(section);
    if (!s)
        return;
    std::size_t missing = keys.size();
    const auto take = [&](const Line& line) {
        const std::string_view key = keyOf(line);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // An entry already filled is passed over, which lets the first of duplicate lines win.
            if (out[k] || !sameName(key, keys[k]))
                continue;
            out[k] = valueOf(line);
            --missing;
            return;
        }
    };
    // The scan stops once every key has its value. File lines come before added ones, the order
    // setValue() searches in too.
    for (std::size_t i = s->header + 1; i < s->end && missing; ++i)
        if (lines_[i].kind == Kind::Key)
            take(lines_[i]);
    for (std::size_t i = 0; i < s->added.size() && missing; ++i)
        take(s->added[i]);
}

std::optional<std::string_view> IniText::value(std::string_view section, std::string_view key) const
{
    std::optional<std::string_view> v;
    values(section, {&key, 1}, {&v, 1});
    return v;
}

bool IniText::hasKeys(std::string_view section) const
{
    const Section* s = find(section);
    if (!s)
        return false;
    // Keys wait in added only until text() is built, so they count as present.
    if (!s->added.empty())
        return true;
    for (std::size_t i = s->header + 1; i < s->end; ++i)
        if (lines_[i].kind == Kind::Key)
            return true;
    return false;
}

// Joins the parts into one stored text. Blocks are neither moved nor freed before the object goes,
// so a part may itself be a view of an earlier result.
std::string_view IniText::own(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    // What is left of the old block is given up. A 100,000-byte file gets blocks of 50,000 bytes,
    // a small one 4096, and a text larger than the block size gets a block of its own length.
    if (size > blockFree_) {
        // Room for a whole save of a file this size in a few blocks, and little for a small one.
        blockFree_ = std::max(size, std::clamp<std::size_t>(bytes_.size() / 2, 4096, 1 << 20));
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockFree_));
        blockNext_ = blocks_.back().get();
    }
    char* start = blockNext_;
    for (std::string_view part : parts) {
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!part.empty())
            std::memcpy(blockNext_, part.data(), part.size());
        blockNext_ += part.size();
    }
    blockFree_ -= size;
    return {start, size};
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    setValues(section, {&key, 1}, {&value, 1});
}

void IniText::setValues(std::string_view section, std::span<const std::string_view> keys, std::span<const std::string_view> values)
{
    // A missing section is created at the end of the file, even when keys is empty. Its name is
    // taken from the stored header, not from the caller's view, which may not last.
    Section* s = find(section);
    if (!s) {
        lines_.push_back(parseLine(own({"[", section, "]"})));
        const std::string_view header = lines_.back().text;
        addSection(header.substr(1, header.size() - 2), lines_.size() - 1);
        s = &sections_.back();
    }
    for (std::size_t k = 0; k < keys.size(); ++k)
        setValue(*s, keys[k], values[k]);
}

void IniText::setValue(Section& s, std::string_view key, std::string_view value)
{
    // Declared out here because value may point into it until the line is stored. A line break
    // would split the value into two lines, so each CR and LF becomes a blank.
    std::string unbroken;
    if (std::memchr(value.data(), '\r', value.size()) || std::memchr(value.data(), '\n', value.size())) {
        unbroken.assign(value);
        for (char& c : unbroken)
            if (c == '\r' || c == '\n')
                c = ' ';
        value = unbroken;
    }
    const std::string_view quote = needsQuotes(value) ? "\"" : "";

    Line* found = nullptr;
    for (std::size_t i = s.header + 1; i < s.end && !found; ++i)
        if (lines_[i].kind == Kind::Key && sameName(keyOf(lines_[i]), key))
            found = &lines_[i];
    for (std::size_t i = 0; i < s.added.size() && !found; ++i)
        if (sameName(keyOf(s.added[i]), key))
            found = &s.added[i];
    // The text up to "=" is kept, so equals and kind still hold; blanks after it go: "Name = old"
    // becomes "Name =new".
    if (found) {
        // Same key spelling and place; only the value changes.
        found->text = own({found->text.substr(0, found->equals + 1), quote, value, quote});
        return;
    }
    if (s.added.empty()) {
        s.insertAfter = s.header;
        for (std::size_t i = s.header + 1; i < s.end; ++i)
            if (lines_[i].kind == Kind::Key || lines_[i].kind == Kind::Comment)
                s.insertAfter = i;
    }
    s.added.push_back(parseLine(own({key, "=", quote, value, quote})));
}

// Erases only the first live section of the name; the next one of that name, if there is one, is
// found from then on.
void IniText::eraseSection(std::string_view section)
{
    Section* s = find(section);
    if (!s)
        return;
    const int index = static_cast<int>(s - sections_.data());
    s->erased = true;
    s->added.clear();
    // find() trusts this index without looking at erased, so it must not outlive the section.
    lastFound_ = -1;
    Slot& slot = slotFor(section, nameHash(section));
    if (s->nextSameName < 0) {
        // Section 3 is stored as -5, which sectionOf() turns back into 3. Marking the slot empty
        // would cut off names that were probed past it.
        slot.ref = -2 - index;
        return;
    }
    Section& next = sections_[static_cast<std::size_t>(s->nextSameName)];
    // The successor inherits the tail, or -1 when it is the tail itself: of 0, 3 and 5, erasing 0
    // leaves 3 with last 5, and erasing 3 leaves 5 with -1.
    next.lastSameName = s->lastSameName == s->nextSameName ? -1 : s->lastSameName;
    slot.ref = s->nextSameName;
}

std::string IniText::text() const
{
    std::string out;
    out.reserve(bytes_.size() + bytes_.size() / 8 + 64);
    if (bom_)
        out += byteOrderMark;
    const auto emit = [&out](const Line& line) {
        out += line.text;
        out += "\r\n";
    };
    // Lines before the first header are written even if that first section is erased.
    const std::size_t preamble = sections_.empty() ? lines_.size() : sections_.front().header;
    for (std::size_t i = 0; i < preamble; ++i)
        emit(lines_[i]);
    for (const Section& s : sections_) {
        if (s.erased)
            continue;
        for (std::size_t i = s.header; i < s.end; ++i) {
            emit(lines_[i]);
            if (i == s.insertAfter)
                for (const Line& line : s.added)
                    emit(line);
        }
    }
    return out;
}
