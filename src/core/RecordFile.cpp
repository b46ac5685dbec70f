#include "RecordFile.h"

#include "ContactStore.h"
#include "Errors.h"
#include "FileSystem.h"
#include "IniFile.h"
#include "IniRules.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <vector>

namespace records {
namespace {

using namespace ini;

// The record position a section name stands for: decimal digits without a leading zero, below
// 2^31. Any other name, "007" too, is some other section's (-1).
std::int64_t recordNumber(std::string_view name)
{
    if (name.empty() || name.size() > 10 || (name[0] == '0' && name.size() > 1))
        return -1;
    std::int64_t v = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v <= std::numeric_limits<std::int32_t>::max() ? v : -1;
}

int keyIndex(std::string_view key)
{
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (sameName(key, keys[k]))
            return static_cast<int>(k);
    return -1;
}

// The position of the "=" when the line starts with record key k as the program writes it, else 0.
template <std::size_t N>
std::size_t keyAt(std::string_view line, const char (&key)[N])
{
    return line.size() > N - 1 && line[N - 1] == '=' && std::memcmp(line.data(), key, N - 1) == 0 ? N - 1 : 0;
}

std::size_t programsKey(std::string_view line, std::size_t k)
{
    switch (k) {
    case 0: return keyAt(line, "meno");
    case 1: return keyAt(line, "adresa");
    case 2: return keyAt(line, "tc1");
    case 3: return keyAt(line, "tc2");
    case 4: return keyAt(line, "mail");
    default: return keyAt(line, "poradcis");
    }
}

constexpr std::string_view settingsName = "ine";
constexpr std::string_view countKey = "pocet";
constexpr std::string_view tabsKey = "pagepos";

} // namespace

// The file is read in pieces small enough to be parsed while they are still in the cache.
constexpr std::size_t loadPiece = std::size_t{256} << 10;

bool load(const std::string& fileName, const Columns& columns, Loaded& out)
{
    files::Reader file(fileName);
    const std::uint64_t size = file.size();
    if (size > std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto bytes = std::make_shared_for_overwrite<char[]>(static_cast<std::size_t>(size));
    for (StringList* c : columns) {
        c->share(bytes);
        // Generously: untouched capacity costs no memory, growing would copy.
        c->reserve(static_cast<std::size_t>(size / 64 + 1), 0);
    }

    // Record sections are taken as they come while they come in order. The first section of a
    // name is the one a read finds, so a later one of a name already taken changes nothing; a
    // record section ahead of its turn is remembered, and decides at the end.
    enum class In { Other, Record, Settings } in = In::Other;
    std::array<std::optional<std::string_view>, keys.size()> values;
    std::int64_t next = 0;
    bool stopped = false; // a record section in turn without "meno": loading ends there
    std::int64_t firstAhead = std::numeric_limits<std::int64_t>::max();
    bool settingsSeen = false;
    std::optional<std::string_view> count, tabs;

    const auto endRecord = [&] {
        if (in != In::Record)
            return;
        if (!values[0]) {
            stopped = true;
            return;
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (values[k])
                columns[k]->addShared(*values[k]);
            else
                columns[k]->add(k + 1 < keys.size() ? undefinedText : "1");
        }
        ++next;
    };

    std::size_t expected = 0; // the key that the program writes next in a record
    const auto take = [&](std::string_view line) {
        if (in == In::Record && expected < keys.size()) {
            // The program's own spelling, in its order: no search for the key.
            const std::size_t equals = programsKey(line, expected);
            if (equals) {
                if (!values[expected])
                    values[expected] = valueOf(line, static_cast<std::uint32_t>(equals));
                ++expected;
                return;
            }
        }
        const LineKind kind = classify(line);
        if (kind.kind == Kind::Key) {
            const std::string_view key = keyOf(line, kind.equals);
            if (in == In::Record) {
                const int k = keyIndex(key);
                if (k >= 0 && !values[static_cast<std::size_t>(k)])
                    values[static_cast<std::size_t>(k)] = valueOf(line, kind.equals);
                expected = keys.size();
            } else if (in == In::Settings) {
                if (!count && sameName(key, countKey))
                    count = valueOf(line, kind.equals);
                else if (!tabs && sameName(key, tabsKey))
                    tabs = valueOf(line, kind.equals);
            }
            return;
        }
        if (kind.kind != Kind::Header)
            return;
        endRecord();
        in = In::Other;
        const std::string_view name = headerName(line);
        if (sameName(name, settingsName)) {
            if (!settingsSeen)
                in = In::Settings;
            settingsSeen = true;
            return;
        }
        const std::int64_t number = recordNumber(name);
        if (number == next && !stopped) {
            in = In::Record;
            values.fill(std::nullopt);
            expected = 0;
        } else if (number > next) {
            firstAhead = std::min(firstAhead, number);
        }
    };

    std::size_t filled = 0, parsed = 0;
    std::size_t searched = 0; // where the search for the end of the line at parsed goes on
    for (bool first = true;; first = false) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(loadPiece, size - filled));
        const std::size_t got = file.read(filled, bytes.get() + filled, want);
        filled += got;
        const bool atEnd = got < want || filled == size;
        if (first && std::string_view(bytes.get(), filled).starts_with(byteOrderMark))
            parsed = byteOrderMark.size();
        const char* end = bytes.get() + filled;
        while (parsed < filled) {
            const char* p = bytes.get() + parsed;
            const char* stop = lineBreak(bytes.get() + std::max(parsed, searched), end);
            // A line may go on in the next piece. A CR LF split there reads as a break and an
            // empty line, which carries nothing.
            if (!atEnd && stop == end) {
                searched = static_cast<std::size_t>(stop - bytes.get());
                break;
            }
            parsed = static_cast<std::size_t>(stop - bytes.get());
            if (stop != end)
                parsed += (*stop == '\r' && stop + 1 != end && stop[1] == '\n') ? 2 : 1;
            take({p, static_cast<std::size_t>(stop - p)});
        }
        if (atEnd)
            break;
    }
    endRecord();

    out.recordCount = count ? parseInteger(*count, 50) : 50;
    out.tabsOnTop = (tabs ? parseInteger(*tabs, 1) : 1) != 0 ? 1 : 0;
    const std::int64_t loaded = std::max<std::int64_t>(0, std::min<std::int64_t>(out.recordCount, next));
    // A section ahead of its turn is the first of its name: the one a read would have taken for
    // a record that was loaded, or at the end, found where loading ended.
    if (firstAhead < loaded || (firstAhead == loaded && loaded < out.recordCount))
        return false;
    for (StringList* c : columns)
        while (c->count() > loaded)
            c->remove(c->count() - 1);
    return true;
}

namespace {

// What a save keeps of the file as it is on disk, found in one scan: where each section starts,
// and the settings section's lines that a save changes. Lines that do not all end in CR LF
// would be rewritten, so such a file goes to the general writer.
class Scan {
public:
    struct Section {
        std::uint64_t header;  // offset of its header line
        std::int64_t number;   // record position it stands for, -1 for none
        bool hasKeys;
    };
    struct KeyLine {
        std::uint64_t valueBegin = 0; // just after the first "="
        std::uint64_t valueEnd = 0;   // the line break
    };
    struct Settings {
        std::size_t section = 0;
        std::optional<KeyLine> count, tabs;
        std::uint64_t insertAt = 0; // after the last line with a key or comment, or the header
    };

    explicit Scan(files::Reader& file);

    bool usual = true;
    std::uint64_t fileSize = 0;
    std::uint64_t size = 0;       // with the line break that the file lacks at its end, if so
    std::uint64_t preambleEnd = 0;
    std::vector<Section> sections;
    std::optional<Settings> settings;

private:
    bool nextLine(std::string_view& text, std::uint64_t& offset, std::uint64_t& end);
    bool skipRestOfLine(std::string_view& text, std::uint64_t& offset, std::uint64_t& end);

    files::Reader& file_;
    std::uint64_t fileSize_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    std::uint64_t bufferOffset_ = 0; // file offset of buffer_[0]
    bool atEnd_ = false;
};

constexpr std::size_t chunk = std::size_t{1} << 20;

Scan::Scan(files::Reader& file)
    : file_(file)
    , fileSize_(file.size())
    , buffer_(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_ + 1, chunk)))
{
    end_ = file_.read(0, buffer_.data(), buffer_.size());
    atEnd_ = end_ < buffer_.size();
    if (std::string_view(buffer_.data(), end_).starts_with(byteOrderMark))
        begin_ = byteOrderMark.size();
    fileSize = size = fileSize_;

    std::string_view text;
    std::uint64_t offset = 0, lineEnd = 0;
    bool inSettings = false;
    bool any = false;
    preambleEnd = std::numeric_limits<std::uint64_t>::max();
    while (usual && nextLine(text, offset, lineEnd)) {
        any = true;
        const LineKind kind = classify(text);
        if (kind.kind == Kind::Header) {
            const std::string_view name = headerName(text);
            if (sections.empty())
                preambleEnd = offset;
            sections.push_back(Section{offset, recordNumber(name), false});
            inSettings = !settings && sameName(name, settingsName);
            if (inSettings)
                settings = Settings{sections.size() - 1, {}, {}, lineEnd};
            continue;
        }
        if (kind.kind == Kind::Key && !sections.empty())
            sections.back().hasKeys = true;
        if (!inSettings || kind.kind == Kind::Other)
            continue;
        settings->insertAt = lineEnd;
        if (kind.kind != Kind::Key)
            continue;
        const std::string_view key = keyOf(text, kind.equals);
        const KeyLine line{offset + kind.equals + 1, lineEnd - 2};
        if (!settings->count && sameName(key, countKey))
            settings->count = line;
        else if (!settings->tabs && sameName(key, tabsKey))
            settings->tabs = line;
    }
    if (any && lineEnd > fileSize_)
        size = lineEnd;
    if (sections.empty())
        preambleEnd = size;
    buffer_ = {};
}

// The next line with its file offset and the offset after its line break; false at the end,
// or when a line break is anything but CR LF (usual is then false).
bool Scan::nextLine(std::string_view& text, std::uint64_t& offset, std::uint64_t& end)
{
    for (;;) {
        const char* begin = buffer_.data() + begin_;
        const std::size_t have = end_ - begin_;
        if (have == 0 && atEnd_)
            return false;
        const char* stop = lineBreak(begin, begin + have);
        const std::size_t textLength = static_cast<std::size_t>(stop - begin);
        // A CR at the end of what is here may still have its LF to come.
        if (textLength + 1 < have || atEnd_) {
            const bool last = textLength == have;
            if (!last && !(*stop == '\r' && textLength + 1 < have && stop[1] == '\n')) {
                usual = false;
                return false;
            }
            text = std::string_view(begin, textLength);
            offset = bufferOffset_ + begin_;
            // A last line without a break gets one: as if the file held it.
            end = offset + textLength + 2;
            begin_ += last ? textLength : textLength + 2;
            return true;
        }
        // Only part of a line is here: keep it, and read on.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), begin, have);
            bufferOffset_ += begin_;
            begin_ = 0;
            end_ = have;
        }
        if (end_ == buffer_.size()) {
            // A key line longer than the buffer: its start says all a save needs of it.
            if (classify({buffer_.data(), end_}).kind == Kind::Key && stop == buffer_.data() + end_)
                return skipRestOfLine(text, offset, end);
            buffer_.resize(buffer_.size() * 2);
        }
        const std::size_t got = file_.read(bufferOffset_ + end_, buffer_.data() + end_, buffer_.size() - end_);
        atEnd_ = got < buffer_.size() - end_;
        end_ += got;
    }
}

// The line whose start fills the buffer is given by that start; the rest is read through, only
// for where it ends and that its break is CR LF.
bool Scan::skipRestOfLine(std::string_view& text, std::uint64_t& offset, std::uint64_t& end)
{
    std::vector<char> rest(chunk);
    std::uint64_t at = bufferOffset_ + end_;
    for (;;) {
        const std::size_t got = file_.read(at, rest.data(), rest.size());
        const char* stop = lineBreak(rest.data(), rest.data() + got);
        if (stop == rest.data() + got && got == rest.size()) {
            at += got;
            continue;
        }
        const auto textEnd = at + static_cast<std::uint64_t>(stop - rest.data());
        const bool last = stop == rest.data() + got;
        char next = 0;
        if (!last && (*stop != '\r' || file_.read(textEnd + 1, &next, 1) != 1 || next != '\n')) {
            usual = false;
            return false;
        }
        text = std::string_view(buffer_.data(), end_);
        offset = bufferOffset_;
        end = textEnd + 2;
        // Reading goes on after the line, in an empty buffer.
        bufferOffset_ = last ? textEnd : textEnd + 2;
        begin_ = end_ = 0;
        atEnd_ = last;
        return true;
    }
}

// The bytes of the new file, passed to the temporary file in large pieces.
class Output {
public:
    Output(const std::string& fileName, files::Reader& source, std::uint64_t sourceSize)
        : fileName_(fileName)
        , file_(fileName)
        , source_(source)
        , sourceSize_(sourceSize)
    {
        if (!file_.ok())
            fail();
        buffer_.reserve(chunk);
    }

    void append(std::string_view bytes)
    {
        if (buffer_.size() + bytes.size() > chunk) {
            flush();
            if (bytes.size() > chunk) {
                write(bytes);
                return;
            }
        }
        buffer_.append(bytes);
    }

    // A value as the general writer puts it: CR and LF as blanks, in quotes where a read would
    // change it.
    void appendValue(std::string_view value)
    {
        const bool quoted = needsQuotes(value);
        if (quoted)
            append("\"");
        const char* end = value.data() + value.size();
        for (const char* p = value.data();;) {
            const char* stop = lineBreak(p, end);
            append({p, static_cast<std::size_t>(stop - p)});
            if (stop == end)
                break;
            append(" ");
            p = stop + 1;
        }
        if (quoted)
            append("\"");
    }

    // Bytes [from, to) of the file as it was, the line break it lacked at the end included.
    void copy(std::uint64_t from, std::uint64_t to)
    {
        const std::uint64_t real = std::min(to, sourceSize_);
        while (from < real) {
            if (buffer_.size() == chunk)
                flush();
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(real - from, chunk - buffer_.size()));
            const std::size_t old = buffer_.size();
            buffer_.resize(old + n);
            if (source_.read(from, buffer_.data() + old, n) != n)
                fail(); // the file changed under us: leave it as it is
            from += n;
        }
        // The missing break's two bytes stand at [sourceSize_, sourceSize_ + 2).
        if (to > sourceSize_) {
            const auto begin = static_cast<std::size_t>(std::max(from, sourceSize_) - sourceSize_);
            append(std::string_view("\r\n").substr(begin, static_cast<std::size_t>(to - sourceSize_) - begin));
        }
    }

    void commit()
    {
        flush();
        source_.close();
        if (!file_.commit())
            fail();
    }

private:
    void flush()
    {
        write(buffer_);
        buffer_.clear();
    }
    void write(std::string_view bytes)
    {
        if (!file_.write(bytes))
            fail();
    }
    [[noreturn]] void fail() const { throw EIniFileException("Unable to write to " + fileName_); }

    const std::string& fileName_;
    files::Replacement file_;
    files::Reader& source_;
    std::uint64_t sourceSize_;
    std::string buffer_;
};

void writeRecords(Output& out, const Columns& columns, std::int32_t count)
{
    char number[12];
    for (std::int32_t p = 0; p < count; ++p) {
        const auto end = std::to_chars(number, number + sizeof number, p).ptr;
        out.append("[");
        out.append(std::string_view(number, static_cast<std::size_t>(end - number)));
        out.append("]\r\n");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            out.append(keys[k]);
            out.append("=");
            out.appendValue(columns[k]->at(p));
            out.append("\r\n");
        }
    }
}

} // namespace

bool save(const std::string& fileName, const Columns& columns, std::int32_t count, std::int32_t tabsOnTop)
{
    files::Reader source(fileName);
    const Scan scan(source);
    if (!scan.usual)
        return false;

    // The record sections that the save erases: the first of each name, from [0] on while they
    // hold keys. Any other section of a record's name would take the record's values in place.
    const auto records = static_cast<std::size_t>(std::max(count, 0));
    std::vector<std::int32_t> firstOf(records, -1);
    std::vector<bool> erased(scan.sections.size());
    for (std::size_t i = 0; i < scan.sections.size(); ++i) {
        const std::int64_t n = scan.sections[i].number;
        if (n < 0 || static_cast<std::size_t>(n) >= records)
            continue;
        if (firstOf[static_cast<std::size_t>(n)] != -1)
            return false;
        firstOf[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(i);
    }
    bool erasing = true;
    for (std::size_t p = 0; p < records; ++p) {
        const std::int32_t s = firstOf[p];
        erasing = erasing && s >= 0 && scan.sections[static_cast<std::size_t>(s)].hasKeys;
        if (erasing)
            erased[static_cast<std::size_t>(s)] = true;
        else if (s >= 0)
            return false;
    }

    Output out(fileName, source, scan.fileSize);
    out.copy(0, scan.preambleEnd);
    const std::string countText = std::to_string(count);
    const std::string_view tabsText = tabsOnTop != 0 ? "1" : "0";
    for (std::size_t i = 0; i < scan.sections.size(); ++i) {
        if (erased[i])
            continue;
        std::uint64_t from = scan.sections[i].header;
        const std::uint64_t to = i + 1 < scan.sections.size() ? scan.sections[i + 1].header : scan.size;
        if (scan.settings && scan.settings->section == i) {
            const Scan::Settings& s = *scan.settings;
            // Each setting changes its value in place, or is added after the section's last key.
            struct Edit {
                std::uint64_t from, to;
                std::string_view key; // empty for a change in place
                std::string_view value;
            };
            std::array<Edit, 2> edits = {
                s.count ? Edit{s.count->valueBegin, s.count->valueEnd, {}, countText} : Edit{s.insertAt, s.insertAt, countKey, countText},
                s.tabs ? Edit{s.tabs->valueBegin, s.tabs->valueEnd, {}, tabsText} : Edit{s.insertAt, s.insertAt, tabsKey, tabsText},
            };
            if (edits[1].from < edits[0].from)
                std::swap(edits[0], edits[1]);
            for (const Edit& e : edits) {
                out.copy(from, e.from);
                if (!e.key.empty()) {
                    out.append(e.key);
                    out.append("=");
                }
                out.append(e.value);
                if (!e.key.empty())
                    out.append("\r\n");
                from = e.to;
            }
        }
        out.copy(from, to);
    }
    writeRecords(out, columns, count);
    if (!scan.settings) {
        out.append("[ine]\r\npocet=");
        out.append(countText);
        out.append("\r\npagepos=");
        out.append(tabsText);
        out.append("\r\n");
    }
    out.commit();
    return true;
}

namespace {

// The name of record section p: its position in decimal.
struct SectionName {
    char text[12];
    std::size_t size;
    explicit SectionName(std::int32_t p)
        : size(static_cast<std::size_t>(std::to_chars(text, text + sizeof text, p).ptr - text))
    {
    }
    operator std::string_view() const { return {text, size}; }
};

} // namespace

void loadGeneral(IniFile& file, const Columns& columns, Loaded& out)
{
    file.hold();
    out.recordCount = file.readInteger(settingsName, countKey, 50);
    out.tabsOnTop = file.readBool(settingsName, tabsKey, true) ? 1 : 0;
    for (std::int32_t p = 0; p < out.recordCount; ++p) {
        bool found = false;
        file.readValues(SectionName(p), keys, [&](std::span<const std::optional<std::string_view>> v) {
            found = v[0].has_value();
            for (std::size_t k = 0; found && k < columns.size(); ++k)
                columns[k]->add(v[k] ? *v[k] : std::string_view(k + 1 < columns.size() ? undefinedText : "1"));
        });
        if (!found)
            break;
    }
    file.discard();
}

void saveGeneral(IniFile& file, const Columns& columns, std::int32_t count, std::int32_t tabsOnTop)
{
    file.hold();
    try {
        for (std::int32_t p = 0; p < count; ++p) {
            const SectionName section(p);
            if (!file.sectionExists(section))
                break;
            file.eraseSection(section);
        }
        std::array<std::string_view, keys.size()> values;
        for (std::int32_t p = 0; p < count; ++p) {
            for (std::size_t k = 0; k < columns.size(); ++k)
                values[k] = columns[k]->at(p);
            file.writeValues(SectionName(p), keys, values);
        }
        file.writeInteger(settingsName, countKey, count);
        file.writeBool(settingsName, tabsKey, tabsOnTop != 0);
        file.commit();
    } catch (...) {
        file.discard();
        throw;
    }
}

} // namespace records
