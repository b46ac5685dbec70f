/*
 * Writes the same bytes into two temporary files, takes one through the general load and save and
 * the other through the fast ones, and compares the loaded columns, the error texts and the final
 * files. When the fast load declines the input, the columns are not compared, but the change and
 * both saves still run. Both saves get the general side's columns, so a difference found there
 * comes from saving alone. The first difference found is returned as text.
 */
#include "record_paths.h"

#include "Errors.h"
#include "IniFile.h"
#include "RecordFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>

namespace {

struct Store {
    std::array<StringList, 6> lists;
    // The pointers lead into this Store, so it has to stay alive and in place for as long as they
    // are used.
    records::Columns columns() { return {&lists[0], &lists[1], &lists[2], &lists[3], &lists[4], &lists[5]}; }
};

void writeFile(const QString& path, std::string_view bytes)
{
    QFile f(path);
    // A short write aborts as well, since the comparison means nothing unless both files start
    // with the whole input.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        std::abort();
}

std::string readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(unreadable)");
}

std::string compareStores(Store& general, const records::Loaded& g, Store& fast, const records::Loaded& f)
{
    if (g.recordCount != f.recordCount)
        return "recordCount " + std::to_string(g.recordCount) + " / " + std::to_string(f.recordCount);
    if (g.tabsOnTop != f.tabsOnTop)
        return "tabsOnTop " + std::to_string(g.tabsOnTop) + " / " + std::to_string(f.tabsOnTop);
    for (std::size_t k = 0; k < 6; ++k) {
        // Counts come before entries, which keeps at(p) below within both lists.
        if (general.lists[k].count() != fast.lists[k].count())
            return "column " + std::to_string(k) + " has " + std::to_string(general.lists[k].count()) + " / "
                 + std::to_string(fast.lists[k].count()) + " entries";
        for (int p = 0; p < general.lists[k].count(); ++p)
            if (general.lists[k].at(p) != fast.lists[k].at(p))
                return "column " + std::to_string(k) + " entry " + std::to_string(p) + ": \"" + std::string(general.lists[k].at(p))
                     + "\" / \"" + std::string(fast.lists[k].at(p)) + "\"";
    }
    return {};
}

void apply(Change change, Store& s)
{
    switch (change) {
    case Change::None:
        break;
    case Change::RemoveFirst:
        // A contact is one index across all six lists, so the same index goes from each of them;
        // an empty store stays empty.
        if (s.lists[0].count() > 0)
            for (StringList& l : s.lists)
                l.remove(0);
        break;
    case Change::AddTwo:
        // The first of the two contacts has a name and five empty fields; falling through then
        // adds the second one.
        s.lists[0].add("Druh\xFD");
        for (std::size_t k = 1; k < 6; ++k)
            s.lists[k].add("");
        [[fallthrough]];
    case Change::AddOne:
        // These values hold quotes, outer blanks, an equals sign and a line break, which mean
        // something to the file format and so have to be handled alike by both saves.
        s.lists[0].add("Nov\xFD \"kontakt\"");
        s.lists[1].add(" ulica = 1 ");
        s.lists[2].add("'0'");
        s.lists[3].add("");
        s.lists[4].add("a\r\nb");
        s.lists[5].add("50");
        break;
    case Change::KeepOne:
        // Removing from the end keeps the first contact, and a list of one entry or none is left
        // alone.
        for (StringList& l : s.lists)
            while (l.count() > 1)
                l.remove(l.count() - 1);
        break;
    }
}

// The error text when the save throws, with the file's name left out.
template <typename Save>
std::string saved(const QString& path, Save&& save)
{
    try {
        save();
    } catch (const EIniFileException& e) {
        std::string message = e.what();
        // The two saves work on different paths, so equal errors would still read differently with
        // the path left in. Other exception types are not caught here and pass through.
        if (const auto at = message.find(path.toStdString()); at != std::string::npos)
            message.erase(at, static_cast<std::size_t>(path.size()));
        return "error: " + message;
    }
    return {};
}

} // namespace

RecordPaths compareRecordPaths(std::string_view bytes, Change change)
{
    RecordPaths out;
    QTemporaryDir dir;
    const QString generalPath = dir.filePath("general.ini");
    const QString fastPath = dir.filePath("fast.ini");
    writeFile(generalPath, bytes);
    writeFile(fastPath, bytes);

    Store general;
    records::Loaded g;
    IniFile generalFile(generalPath.toStdString());
    records::loadGeneral(generalFile, general.columns(), g);

    Store fast;
    records::Loaded f;
    out.fastLoad = records::load(fastPath.toStdString(), fast.columns(), f);
    if (out.fastLoad) {
        out.difference = compareStores(general, g, fast, f);
        if (!out.difference.empty()) {
            out.difference = "load: " + out.difference;
            return out;
        }
    }

    apply(change, general);
    const std::int32_t count = general.lists[0].count();
    const std::string generalError
        = saved(generalPath, [&] { records::saveGeneral(generalFile, general.columns(), count, g.tabsOnTop); });
    // The fast save also gets general.columns(): the fast store may not have been filled if its
    // load declined.
    const std::string fastError
        = saved(fastPath, [&] { out.fastSave = records::save(fastPath.toStdString(), general.columns(), count, g.tabsOnTop); });
    // When save() throws, the assignment to fastSave never happens and it stays false, hence the
    // separate test for an error. A fast save that returns false without an error has declined the
    // file, and nothing is compared.
    if (out.fastSave || !fastError.empty()) {
        if (generalError != fastError)
            out.difference = "save: \"" + generalError + "\" / \"" + fastError + "\"";
        else if (readFile(generalPath) != readFile(fastPath))
            out.difference = "save: the files differ\n" + readFile(generalPath) + "\n----\n" + readFile(fastPath);
    }
    return out;
}

void exerciseRecordPaths(const std::uint8_t* data, std::size_t size)
{
    // The remainder covers the five values of Change: a first byte of 7 gives 2, AddOne. That byte
    // also stays part of the file's contents.
    const Change change = size > 0 ? static_cast<Change>(data[0] % 5) : Change::None;
    const RecordPaths r = compareRecordPaths(std::string_view(reinterpret_cast<const char*>(data), size), change);
    if (!r.difference.empty())
        std::abort();
}
