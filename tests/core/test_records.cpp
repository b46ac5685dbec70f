// The one-pass load and the streaming save held against the general reader and writer: the same
// store and the same bytes on disk, on fixture files, on files that send them to the general
// ways, and on random files.
#include "../fuzz/record_paths.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

// Holds two ways of loading and saving contacts against each other through compareRecordPaths,
// which takes the bytes of a file and a change to make, and gives back a description of the first
// mismatch and which way was taken. The table test fixes, for each layout, both the equal result
// and the way expected. The random test feeds files from RandomFile and requires equal results,
// counting the ways taken so that neither goes untested. This declaration lets a Change be a
// column of the table.
Q_DECLARE_METATYPE(Change)

namespace {

// A file that cannot be opened gives an empty array, the same input as an empty database.
QByteArray fixture(const char* name)
{
    QFile f(QString(MORVELA_TEST_DATA) + "/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The six lines of a record without their header, so that each row can choose the section name in
// front.
const QByteArray contactA = "meno=A\r\nadresa=a\r\ntc1=1\r\ntc2=2\r\nmail=m\r\nporadcis=0\r\n";
const QByteArray contactB = "meno=B\r\nadresa=b\r\ntc1=3\r\ntc2=4\r\nmail=n\r\nporadcis=1\r\n";

// A file of random lines, mostly in the layout the program writes, with the kinds of damage a
// hand or another program does to it.
class RandomFile {
public:
    // Keeps a reference, so the generator must outlive this object. All files come from its one
    // sequence, and one more draw anywhere changes all that follows.
    explicit RandomFile(QRandomGenerator& rng)
        : rng_(rng)
    {
    }

    QByteArray make()
    {
        out_.clear();
        if (chance(10))
            out_ += "\xEF\xBB\xBF";
        const int records = int(rng_.bounded(6));
        // Gives -1 to records. With two records, 0 and 1 put the settings ahead of that record and
        // 2 puts them after the last.
        const int settingsAt = int(rng_.bounded(records + 2)) - 1; // -1: none
        QList<int> order;
        for (int p = 0; p < records; ++p)
            order << p;
        // Swaps the last record with an earlier one, so that a section turns up before its turn.
        // Two records are needed, because the upper bound records - 1 must be above zero.
        if (records > 1 && chance(5))
            order.swapItemsAt(int(rng_.bounded(records - 1)), records - 1);
        // One round more than there are records, so that the settings can also follow the last
        // one.
        for (int p = 0; p <= records; ++p) {
            if (p == settingsAt)
                settings();
            if (p == records)
                break;
            int number = order[p];
            // With records 0 to 2 the number drawn is 0 to 3, so it may repeat another section or
            // leave a gap.
            if (chance(4))
                number = int(rng_.bounded(records + 1)); // out of turn, or a duplicate
            // These names look more or less like numbers, the last of them too large for 32 bits,
            // and try the rule for what counts as a record's section.
            header(chance(5) ? pick({"x", "007", "-1", " ine2", "4294967296"}) : QByteArray::number(number));
            if (chance(6))
                lineOf(pick({"; note", "", "no equals", "=v", "   "}));
            const char* keys[] = {"meno", "adresa", "tc1", "tc2", "mail", "poradcis"};
            for (const char* key : keys)
                if (!chance(12))
                    lineOf((chance(10) ? QByteArray(key).toUpper() : QByteArray(key)) + "=" + value());
            if (chance(10))
                lineOf("meno=second");
        }
        // Adds a second settings section when one was already written, or the first one at the
        // very end.
        if (chance(10))
            settings();
        // Cuts the last line break off whole, and does nothing when the file ends in a lone LF or
        // CR.
        if (chance(5) && out_.endsWith("\r\n"))
            out_.chop(2);
        return out_;
    }

private:
    bool chance(int oneIn) { return rng_.bounded(oneIn) == 0; }
    QByteArray pick(std::initializer_list<const char*> texts)
    {
        // bounded leaves out its upper limit, so the offset stays inside the list, which must not
        // be empty.
        return *(texts.begin() + rng_.bounded(int(texts.size())));
    }
    void lineOf(const QByteArray& text)
    {
        out_ += text;
        // Of 100 draws, 0 and 1 give LF, 2 gives a lone CR and the other 97 give CR LF, so that
        // many files keep the clean layout all through.
        const int r = int(rng_.bounded(100));
        out_ += r < 2 ? "\n" : r < 3 ? "\r" : "\r\n";
    }
    void header(const QByteArray& name) { lineOf(chance(15) ? " [" + name + "] tail" : "[" + name + "]"); }
    void settings()
    {
        header(chance(4) ? "INE" : "ine");
        // The count runs from -1 to 6 in the spaced form, so it can be negative, too small or too
        // large for the records present.
        if (!chance(4))
            lineOf(chance(6) ? " Pocet = " + QByteArray::number(int(rng_.bounded(8)) - 1) : "pocet=" + pick({"0", "1", "3", "5", "0x2", "x"}));
        if (chance(5))
            lineOf("; comment");
        if (!chance(4))
            lineOf("pagepos=" + pick({"0", "1", "", "\"0\""}));
        if (chance(5))
            lineOf("other=1");
    }
    QByteArray value()
    {
        if (chance(4))
            return pick({"", " padded ", "\"quoted\"", "'", "a=b", "[1]", "Nedefinovan\xE9"});
        QByteArray v;
        const int length = int(rng_.bounded(12));
        for (int i = 0; i < length; ++i) {
            char c;
            // Draws from 1 to 255 and repeats on CR and LF, which would end the line inside the
            // value. Zero bytes are not produced.
            do
                c = char(rng_.bounded(1, 256));
            while (c == '\r' || c == '\n');
            v += c;
        }
        return v;
    }

    QRandomGenerator& rng_;
    QByteArray out_;
};

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void sameAsGeneralWays_data();
    void sameAsGeneralWays();
    void randomFilesSameAsGeneralWays();
};

// fastLoad and fastSave are the ways that must be taken. Equal results alone would not show a
// layout that slips to the general way, since that way is right by definition here.
void TestRecords::sameAsGeneralWays_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("fastLoad");
    QTest::addColumn<bool>("fastSave");

    const QByteArray settings = "[ine]\r\npocet=2\r\npagepos=1\r\n";
    const QByteArray usual = settings + "[0]\r\n" + contactA + "[1]\r\n" + contactB;
    QTest::newRow("the program's layout") << usual << Change::None << true << true;
    QTest::newRow("the program's layout, first deleted") << usual << Change::RemoveFirst << true << true;
    QTest::newRow("the program's layout, one added") << usual << Change::AddOne << true << true;
    QTest::newRow("records before the settings") << "[0]\r\n" + contactA + "[1]\r\n" + contactB + settings << Change::AddOne << true << true;
    QTest::newRow("no file") << QByteArray() << Change::AddOne << true << true;
    // pocet is 2, so the old [2] is not among the records and may stand ahead of them. With
    // pocet=3, further below, the same order needs the general reader.
    QTest::newRow("stale section left by a delete")
        << settings + "[2]\r\nmeno=old\r\n[0]\r\n" + contactA + "[1]\r\n" + contactB << Change::RemoveFirst << true << true;
    QTest::newRow("fixture with stale sections") << fixture("stale.ini") << Change::None << true << false; // LF line ends
    QTest::newRow("fixture worked example") << fixture("worked_example.ini") << Change::AddOne << true << true;
    QTest::newRow("foreign section between records")
        << "[0]\r\n" + contactA + "[x]\r\nmeno=X\r\n[1]\r\n" + contactB << Change::None << true << true;
    QTest::newRow("byte-order mark, comments, blank lines")
        << "\xEF\xBB\xBF; mine\r\n\r\n[0]\r\n; c\r\n" + contactA + "\r\n[ine]\r\n; about\r\npocet=1\r\n; end\r\n" << Change::AddOne << true << true;
    QTest::newRow("upper-case names, blanks around")
        << QByteArray(" [ INE ] x\r\n POCET = 1 \r\n[0]\r\n MENO = \"Q\" \r\nAdresa='a'\r\n") << Change::None << true << true;
    QTest::newRow("missing keys") << QByteArray("[0]\r\nmeno=A\r\n[1]\r\nmeno=B\r\ntc2=x\r\n") << Change::None << true << true;
    QTest::newRow("no final line end") << usual.chopped(2) << Change::None << true << true;
    QTest::newRow("no final line end in the settings")
        << "[0]\r\n" + contactA + "[ine]\r\npocet=1" << Change::AddOne << true << true;
    QTest::newRow("settings without their keys") << "[ine]\r\nx=1\r\n; c\r\n\r\n[0]\r\n" + contactA << Change::None << true << true;
    QTest::newRow("settings with pagepos first") << "[ine]\r\npagepos=0\r\n[0]\r\n" + contactA << Change::None << true << true;
    QTest::newRow("second settings section") << "[ine]\r\npocet=1\r\n[ine]\r\npocet=5\r\npagepos=0\r\n[0]\r\n" + contactA + "[1]\r\n" + contactB
                                             << Change::AddOne << true << true;
    QTest::newRow("pocet below the records") << "[ine]\r\npocet=1\r\n[0]\r\n" + contactA + "[1]\r\n" + contactB << Change::None << true << true;
    QTest::newRow("negative pocet") << "[ine]\r\npocet=-3\r\n[0]\r\n" + contactA << Change::AddOne << true << true;
    QTest::newRow("record without meno ends loading")
        << "[0]\r\n" + contactA + "[1]\r\nadresa=x\r\n[2]\r\n" + contactB << Change::None << true << true;
    QTest::newRow("value lines of every kind")
        << QByteArray("[0]\r\nmeno==\r\nadresa= \" x \" \r\ntc1=\"\r\ntc2=''\r\nmail=a=b\r\nporadcis\r\n=v\r\n") << Change::AddOne << true << true;
    QTest::newRow("names that are not record numbers")
        << "[00]\r\nmeno=Z\r\n[-0]\r\nmeno=M\r\n[0]\r\n" + contactA + "[01]\r\nmeno=O\r\n" << Change::AddOne << true << true;

    // The file is read in pieces of 256 KiB: lines and their breaks across the pieces' ends.
    constexpr int piece = 256 << 10;
    const QByteArray head = "[0]\r\nmeno=";
    QTest::newRow("a value over several pieces") << head + QByteArray(3 * piece, 'x') + "\r\nadresa=a\r\n" << Change::AddOne << true << true;
    // head has 10 bytes, so head and value fill 262143 and the CR is the last byte of the first
    // piece. Its LF opens the next, and the pair must still count as one line break.
    QTest::newRow("CR LF across two pieces") << head + QByteArray(piece - 1 - head.size(), 'x') + "\r\nadresa=a\r\n" << Change::None << true << true;
    // Same place for the CR, but the next piece begins with a letter: whether the CR stands alone
    // is known only after that piece is read.
    QTest::newRow("a lone CR at a piece's end") << head + QByteArray(piece - 1 - head.size(), 'x') + "\rmail=a\r\n" << Change::None << true << false;
    // The save's scan holds 1 MiB of a line: longer key lines are read through, not kept.
    constexpr int scanned = 1 << 20;
    QTest::newRow("a value longer than the save's buffer")
        << "[ine]\r\nother=" + QByteArray(2 * scanned, 'o') + "\r\npocet=1\r\n[0]\r\nmeno=" + QByteArray(3 * scanned + 5, 'x') + "\r\n"
        << Change::AddOne << true << true;
    // The added record needs a header on a line of its own, so the unfinished long line has to be
    // ended first.
    QTest::newRow("a long value at the end without a line break")
        << "[0]\r\nmeno=A\r\n[ine]\r\npocet=1\r\nother=" + QByteArray(scanned + 7, 'o') << Change::AddOne << true << true;
    // The line is too long to be kept, yet its lone CR must still be noticed, as it sends the save
    // to the general writer.
    QTest::newRow("a lone CR after a long value")
        << "[ine]\r\nother=" + QByteArray(scanned + 3, 'o') + "\rpocet=1\r\n" << Change::None << true << false;
    QTest::newRow("a long header line") << "[" + QByteArray(scanned + 3, 'h') + "]\r\nk=v\r\n[0]\r\nmeno=A\r\n" << Change::None << true << true;
    QByteArray many = settings;
    // The 6000 records come to about 450 KB, more than one piece of 262144 bytes, so a piece also
    // ends amid ordinary short lines.
    for (int p = 0; p < 6000; ++p)
        many += "[" + QByteArray::number(p) + "]\r\nmeno=M" + QByteArray::number(p) + "\r\nadresa=Ulica " + QByteArray::number(p)
              + "\r\ntc1=1\r\ntc2=2\r\nmail=m\r\nporadcis=" + QByteArray::number(p) + "\r\n";
    // The records hold no pocet, so the replacement touches the settings alone.
    many.replace("pocet=2", "pocet=6000");
    QTest::newRow("thousands of records") << many << Change::RemoveFirst << true << true;

    // Files that need the general reader.
    QTest::newRow("record ahead of its turn") << "[1]\r\n" + contactB + "[0]\r\n" + contactA << Change::None << false << true;
    // pocet=3 makes [2] a record, and it comes before [0] and [1], out of the order that one pass
    // can take.
    QTest::newRow("stale section ahead that pocet reaches")
        << "[ine]\r\npocet=3\r\n[2]\r\nmeno=old\r\n[0]\r\n" + contactA + "[1]\r\n" + contactB << Change::None << false << true;
    // Files that need the general writer.
    QTest::newRow("later duplicate of a record") << "[0]\r\n" + contactA + "[1]\r\n" + contactB + "[0]\r\nmeno=dup\r\n"
                                                 << Change::None << true << false;
    // Loading ends before [1], which has no meno, so the added record gets number 1 and meets a
    // section that is already there.
    QTest::newRow("record section without keys before a new record")
        << "[0]\r\n" + contactA + "[1]\r\n; none\r\n" << Change::AddOne << true << false;
    // The two new records take numbers 1 and 2. The first has no section yet, while the second has
    // one further on with a key of its own; in the next row one new record needs number 1 alone,
    // and the save can stream.
    QTest::newRow("gap before a later record") << "[0]\r\n" + contactA + "[2]\r\nmeno=C\r\nnote=mine\r\n" << Change::AddTwo << true << false;
    QTest::newRow("gap after the last record") << "[0]\r\n" + contactA + "[2]\r\nmeno=C\r\nnote=mine\r\n" << Change::AddOne << true << true;
    QTest::newRow("line ends LF") << QByteArray("[ine]\npocet=1\n[0]\nmeno=A\n") << Change::None << true << false;
    QTest::newRow("a lone CR") << QByteArray("[ine]\r\npocet=1\r[0]\r\nmeno=A\r\n") << Change::None << true << false;
    // The first CR is not followed by LF, so it counts as a lone one although the line ends in CR
    // LF.
    QTest::newRow("CR CR LF") << QByteArray("[0]\r\nmeno=A\r\r\n") << Change::None << true << false;
}

void TestRecords::sameAsGeneralWays()
{
    QFETCH(QByteArray, file);
    QFETCH(Change, change);
    QFETCH(bool, fastLoad);
    QFETCH(bool, fastSave);
    const RecordPaths r = compareRecordPaths({file.constData(), std::size_t(file.size())}, change);
    // The difference is checked before the two flags, so that a wrong result is reported ahead of
    // a way that was merely not expected.
    QVERIFY2(r.difference.empty(), r.difference.c_str());
    QCOMPARE(r.fastLoad, fastLoad);
    QCOMPARE(r.fastSave, fastSave);
}

void TestRecords::randomFilesSameAsGeneralWays()
{
    // A fixed seed gives the same files on each run, so the number in a failure message leads back
    // to the same file.
    QRandomGenerator rng(20261222);
    RandomFile random(rng);
    int fastLoads = 0, fastSaves = 0, generalLoads = 0, generalSaves = 0;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray file = random.make();
        // The bound of 5 matches the values of Change in use; a further value would not be drawn
        // until it is raised.
        const auto change = Change(rng.bounded(5));
        const RecordPaths r = compareRecordPaths({file.constData(), std::size_t(file.size())}, change);
        if (!r.difference.empty())
            QFAIL(qPrintable("file " + QByteArray::number(i) + ":\n" + file + "\n" + QByteArray::fromStdString(r.difference)));
        (r.fastLoad ? fastLoads : generalLoads) += 1;
        (r.fastSave ? fastSaves : generalSaves) += 1;
    }
    qInfo("one-pass loads %d, general %d; streaming saves %d, general %d", fastLoads, generalLoads, fastSaves, generalSaves);
    // Both ways of each were taken often enough to have been compared.
    QVERIFY(fastLoads > 300 && generalLoads > 30);
    // The four counts depend on the odds in RandomFile. A change there that makes damage too rare
    // or too common fails here instead of quietly leaving one way unused.
    QVERIFY(fastSaves > 300 && generalSaves > 20);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
