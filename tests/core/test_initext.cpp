// The text rules of the database file: what a read finds, and what the file holds after writes.
#include "IniText.h"

#include <QTest>

#include <optional>

// Checks the text rules of IniText in memory, without touching the disk. The read tests parse a
// byte string and ask for one value or for the presence of keys; the write test plays a short list
// of operations, compares the resulting text byte for byte, and parses that text again to see that
// the values come back. Two tests without rows cover erasing duplicate sections and writing back
// an unchanged file. Tables hold QByteArray and str turns it into the std::string that IniText
// takes; this declaration lets an optional be a column, so that a missing key differs from an
// empty value.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
// Copies by length, not up to the first NUL, since some rows hold zero bytes.
std::string str(const QByteArray& b)
{
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}
// Given the full type because Qt Test wants each cell to have exactly the type of its column, and
// a bare std::nullopt has another.
const std::optional<QByteArray> missing = std::nullopt;
} // namespace

class TestIniText : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void sectionHasKeys_data();
    void sectionHasKeys();
    void writes_data();
    void writes();
    void erasedSectionGivesWayToItsDuplicate();
    void unchangedFileIsWrittenBackLineForLine();
};

void TestIniText::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<std::optional<QByteArray>>("expected");

    QTest::newRow("crlf") << QByteArray("[ine]\r\npocet=2\r\n") << QByteArray("ine") << QByteArray("pocet") << std::optional<QByteArray>("2");
    QTest::newRow("lf only") << QByteArray("[ine]\npocet=2\n") << QByteArray("ine") << QByteArray("pocet") << std::optional<QByteArray>("2");
    // A CR without LF ends a line as well, so x=1 is a line of its own and not part of the value.
    QTest::newRow("lone cr") << QByteArray("[ine]\rpocet=2\rx=1") << QByteArray("ine") << QByteArray("pocet") << std::optional<QByteArray>("2");
    QTest::newRow("no final line end") << QByteArray("[a]\r\nk=last") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("last");
    QTest::newRow("blank lines between") << QByteArray("[a]\r\n\r\n\n\r\nk=v\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("v");
    QTest::newRow("blanks around = and value") << QByteArray("[a]\r\n  meno  =  J\xE1n  \r\n") << QByteArray("a") << QByteArray("meno") << std::optional<QByteArray>("J\xE1n");
    // The trim takes the control byte 0x1A along with blanks and tabs, at both ends and in mixed
    // order.
    QTest::newRow("tab and 0x1A trimmed") << QByteArray("[a]\r\n\tk=\x1Av\t\x1A\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("v");
    QTest::newRow("names ignore ascii case") << QByteArray("[INE]\r\nPocet=7\r\n") << QByteArray("ine") << QByteArray("pocet") << std::optional<QByteArray>("7");
    QTest::newRow("section name trimmed") << QByteArray("[  a  ]\r\nk=1\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("1");
    // The name runs to the last ] of the line, so this section is called a]b and the rest is
    // dropped.
    QTest::newRow("text after last ] ignored") << QByteArray("[a]b] junk\r\nk=1\r\n") << QByteArray("a]b") << QByteArray("k") << std::optional<QByteArray>("1");
    // Without a closing ] the line opens no section. It falls under the rule for keys, and [a]
    // goes on.
    QTest::newRow("[ without ] is a key line") << QByteArray("[a]\r\n[x=1\r\n") << QByteArray("a") << QByteArray("[x") << std::optional<QByteArray>("1");
    QTest::newRow("first duplicate section wins") << QByteArray("[a]\r\nk=1\r\n[A]\r\nk=2\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("1");
    // The search stops at the first [a], even though the second one holds the key.
    QTest::newRow("duplicate sections do not merge") << QByteArray("[a]\r\nx=1\r\n[a]\r\nk=2\r\n") << QByteArray("a") << QByteArray("k") << missing;
    QTest::newRow("first duplicate key wins") << QByteArray("[a]\r\nk=1\r\nK=2\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("1");
    QTest::newRow("comment is no key") << QByteArray("[a]\r\n;k=1\r\n") << QByteArray("a") << QByteArray(";k") << missing;
    QTest::newRow("line without = is no key") << QByteArray("[a]\r\nk\r\n") << QByteArray("a") << QByteArray("k") << missing;
    QTest::newRow("value splits at first =") << QByteArray("[a]\r\nk=x=y\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("x=y");
    QTest::newRow("empty value") << QByteArray("[a]\r\nk=\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("");
    // Trimming comes before the removal of the quotes, so blanks inside them survive: this is how
    // a value keeps blanks at its ends.
    QTest::newRow("double quotes removed") << QByteArray("[a]\r\nk=\"  x \"\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("  x ");
    QTest::newRow("single quotes removed") << QByteArray("[a]\r\nk='y'\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("y");
    // From ""y"" the outer pair goes and "y" with its own quotes is left.
    QTest::newRow("one pair only") << QByteArray("[a]\r\nk=\"\"y\"\"\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("\"y\"");
    QTest::newRow("unmatched quotes stay") << QByteArray("[a]\r\nk=\"y'\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("\"y'");
    // One character is both the first and the last, so a pair needs a length of at least two.
    QTest::newRow("lone quote stays") << QByteArray("[a]\r\nk=\"\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>("\"");
    // If the mark stayed, the line would not begin with [ and the section would not be found.
    QTest::newRow("utf-8 bom skipped") << QByteArray("\xEF\xBB\xBF[ine]\r\npocet=3\r\n") << QByteArray("ine") << QByteArray("pocet") << std::optional<QByteArray>("3");
    QTest::newRow("key before any section") << QByteArray("k=1\r\n[a]\r\n") << QByteArray("a") << QByteArray("k") << missing;
    QTest::newRow("missing section") << QByteArray("[a]\r\nk=1\r\n") << QByteArray("b") << QByteArray("k") << missing;
    QTest::newRow("empty file") << QByteArray() << QByteArray("a") << QByteArray("k") << missing;
    QTest::newRow("long value whole") << QByteArray("[a]\r\nk=" + QByteArray(5000, 'x') + "\r\n") << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>(QByteArray(5000, 'x'));
    // The length of 21 is given because the text starts with a zero byte, where a plain literal
    // would end. The zero byte at the front of the value is expected back, so the trim does not
    // take it.
    QTest::newRow("garbage bytes") << QByteArray("\x00\xFF[\x01]\r\n=\x80=\r\n[a]\r\nk=\x00\x9A", 21) << QByteArray("a") << QByteArray("k") << std::optional<QByteArray>(QByteArray("\x00\x9A", 2));
}

void TestIniText::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(std::optional<QByteArray>, expected);

    const IniText text(str(file));
    const auto v = text.value(str(section), str(key));
    // Presence is compared first: once this holds, a found value means that expected has one too
    // and may be dereferenced.
    QCOMPARE(v.has_value(), expected.has_value());
    if (v)
        QCOMPARE(QByteArray(v->data(), static_cast<qsizetype>(v->size())), *expected);
}

void TestIniText::sectionHasKeys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("expected");
    // A key with an empty value still counts as a key.
    QTest::newRow("key") << QByteArray("[a]\r\nk=\r\n") << true;
    QTest::newRow("comment only") << QByteArray("[a]\r\n;k=1\r\n") << false;
    QTest::newRow("line without =") << QByteArray("[a]\r\nk\r\n") << false;
    // The key of [b] must not be counted for the empty [a] before it.
    QTest::newRow("header only") << QByteArray("[a]\r\n[b]\r\nk=1\r\n") << false;
    QTest::newRow("missing") << QByteArray("[b]\r\nk=1\r\n") << false;
}

void TestIniText::sectionHasKeys()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, expected);
    QCOMPARE(IniText(str(file)).hasKeys("a"), expected);
}

// Operations: "set SECTION KEY VALUE" or "erase SECTION", one per list entry; VALUE is the rest.
void TestIniText::writes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("ops");
    QTest::addColumn<QByteArray>("expected");

    // The second operation ends in a blank with nothing behind it, which stands for an empty
    // value.
    QTest::newRow("new file") << QByteArray() << QList<QByteArray>{"set 0 meno J\xE1n", "set 0 mail "}
                              << QByteArray("[0]\r\nmeno=J\xE1n\r\nmail=\r\n");
    // What stands up to and including the = is kept as spelled, here "  Key =", and the rest of
    // the line is replaced together with the blank before the old value.
    QTest::newRow("replace keeps spelling and place")
        << QByteArray("[A]\r\n  Key = old\r\nz=1\r\n") << QList<QByteArray>{"set a key new"}
        << QByteArray("[A]\r\n  Key =new\r\nz=1\r\n");
    // The new line goes behind the comment but ahead of the blank line that parts the sections,
    // and the next new key goes behind the first.
    QTest::newRow("new key after last key or comment")
        << QByteArray("[a]\r\nk=1\r\n;c\r\n\r\n[b]\r\n") << QList<QByteArray>{"set a n 2", "set a m 3"}
        << QByteArray("[a]\r\nk=1\r\n;c\r\nn=2\r\nm=3\r\n\r\n[b]\r\n");
    QTest::newRow("new key in empty section") << QByteArray("[a]\r\n\r\n") << QList<QByteArray>{"set a k v"}
                                              << QByteArray("[a]\r\nk=v\r\n\r\n");
    QTest::newRow("new section after missing line end")
        << QByteArray("[a]\nk=1") << QList<QByteArray>{"set b x y"} << QByteArray("[a]\r\nk=1\r\n[b]\r\nx=y\r\n");
    // The section reaches from its header to the next one, so its comment, loose line and blank
    // line go too, while the line above any section stays.
    QTest::newRow("erase removes all its lines")
        << QByteArray("top\n[a]\nk=1\n;c\nno equals\n\n[b]\nx=1\n") << QList<QByteArray>{"erase a"}
        << QByteArray("top\r\n[b]\r\nx=1\r\n");
    // Erasing before writing drops keys such as extra that the caller does not write again, at the
    // cost of the section's place in the file.
    QTest::newRow("erase then write goes to the end")
        << QByteArray("[0]\r\nmeno=a\r\nextra=1\r\n[ine]\r\npocet=1\r\n") << QList<QByteArray>{"erase 0", "set 0 meno b"}
        << QByteArray("[ine]\r\npocet=1\r\n[0]\r\nmeno=b\r\n");
    QTest::newRow("erase missing section") << QByteArray("[a]\r\n") << QList<QByteArray>{"erase b"} << QByteArray("[a]\r\n");
    // The first blank after k ends the key and the second belongs to the value. Without the added
    // quotes the reader would trim it.
    QTest::newRow("blanks at the ends quoted") << QByteArray() << QList<QByteArray>{"set a k  J\xE1n "}
                                               << QByteArray("[a]\r\nk=\" J\xE1n \"\r\n");
    // Written bare, 'x' would lose its quotes on reading. The reader takes off one pair, so the
    // double quotes go and the single ones stay.
    QTest::newRow("outer quotes quoted") << QByteArray() << QList<QByteArray>{"set a k 'x'"} << QByteArray("[a]\r\nk=\"'x'\"\r\n");
    QTest::newRow("inner quotes and separators plain") << QByteArray() << QList<QByteArray>{"set a k a\"b=c;[d]"}
                                                       << QByteArray("[a]\r\nk=a\"b=c;[d]\r\n");
    // CR and LF turn into one blank each, so the CR LF pair leaves two. A line break kept in a
    // value would split it into two lines.
    QTest::newRow("line breaks become blanks") << QByteArray() << QList<QByteArray>{"set a k x\r\ny\nz"}
                                               << QByteArray("[a]\r\nk=x  y z\r\n");
    QTest::newRow("bom kept") << QByteArray("\xEF\xBB\xBF[a]\nk=1\n") << QList<QByteArray>{"set a k 2"}
                              << QByteArray("\xEF\xBB\xBF[a]\r\nk=2\r\n");
}

void TestIniText::writes()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, ops);
    QFETCH(QByteArray, expected);

    IniText text(str(file));
    for (const QByteArray& op : ops) {
        // A value with blanks is cut into further words here, so it is taken from the operation
        // itself and not from this list.
        const QList<QByteArray> words = op.split(' ');
        if (words[0] == "erase") {
            text.eraseSection(str(words[1]));
        } else {
            // The 3 counts the blanks after the first three words. For "set 0 meno Jan" the sum is
            // 3 + 1 + 4 + 3 = 11, where Jan begins.
            const qsizetype valueStart = words[0].size() + words[1].size() + words[2].size() + 3;
            text.setValue(str(words[1]), str(words[2]), str(op.mid(valueStart)));
        }
    }
    const std::string out = text.text();
    QCOMPARE(QByteArray(out.data(), static_cast<qsizetype>(out.size())), expected);

    // Whatever was written reads back the same.
    const IniText again(out);
    // The final text can be held against each set on its own because no row sets a key twice or
    // erases a section after writing to it.
    for (const QByteArray& op : ops) {
        if (!op.startsWith("set "))
            continue;
        const QList<QByteArray> words = op.split(' ');
        QByteArray value = op.mid(words[0].size() + words[1].size() + words[2].size() + 3);
        // The writer stores blanks for line breaks, so the value asked for must be changed in the
        // same way before the comparison.
        value.replace('\r', ' ').replace('\n', ' ');
        const auto v = again.value(str(words[1]), str(words[2]));
        QVERIFY(v.has_value());
        QCOMPARE(QByteArray(v->data(), static_cast<qsizetype>(v->size())), value);
    }
}

// Each erase takes away one section, the first of that name, and the next duplicate then answers:
// k goes from 1 to 2 to 3 and is then missing.
void TestIniText::erasedSectionGivesWayToItsDuplicate()
{
    IniText text("[a]\nk=1\n[b]\nk=x\n[a]\nk=2\n[a]\nk=3\n");
    text.eraseSection("a");
    QCOMPARE(*text.value("a", "k"), std::string_view("2"));
    // Upper case on purpose, since erasing must match names without regard to case as reading
    // does.
    text.eraseSection("A");
    QCOMPARE(*text.value("a", "k"), std::string_view("3"));
    text.eraseSection("a");
    QVERIFY(!text.value("a", "k"));
    QCOMPARE(text.text(), std::string("[b]\r\nk=x\r\n"));
}

void TestIniText::unchangedFileIsWrittenBackLineForLine()
{
    const std::string file = "; my contacts\r\n\r\nloose line\n[ine]\r\n  pocet = 1 \r\n[other]\nx = y\n[0]\nmeno=A";
    // Comments, blank lines, loose lines and the blanks around = come back untouched. The line
    // ends do not: each becomes CR LF, and the last line gains one.
    QCOMPARE(IniText(file).text(),
             std::string("; my contacts\r\n\r\nloose line\r\n[ine]\r\n  pocet = 1 \r\n[other]\r\nx = y\r\n[0]\r\nmeno=A\r\n"));
}

QTEST_APPLESS_MAIN(TestIniText)
#include "test_initext.moc"
