// The code page, its upper case, the string list's error and the search's matching rule.
#include "CodePage.h"
#include "Errors.h"
#include "Search.h"
#include "StringList.h"

#include <QRandomGenerator>
#include <QTest>

// Checks the text layer under the contacts: conversion between Unicode and the bytes of the code
// page, upper case in both forms, the StringList that holds the bytes, and the search over such a
// list. The tests share no state; those with a _data slot run once for each of its rows. The list
// is tested first on its error and on a short fixed sequence, then against a plain vector under
// thousands of random edits. The search test builds on the conversion, as both entry and needle
// pass through fromUnicode.
class TestText : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void charactersOutsideTheCodePageBecomeQuestionMarks_data();
    void charactersOutsideTheCodePageBecomeQuestionMarks();
    void upperCase_data();
    void upperCase();
    void listIndexOutOfBounds_data();
    void listIndexOutOfBounds();
    void listKeepsTextsThroughEdits();
    void listAgreesWithPlainVectorUnderRandomEdits();
    void matching_data();
    void matching();
};

void TestText::everyByteRoundTrips()
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = cp1250::toUnicode(all);
    // One character for each byte, including the few that code page 1250 leaves unassigned. Those
    // must survive too, or a foreign byte in a file would change on saving.
    QCOMPARE(text.size(), qsizetype(255));
    QCOMPARE(cp1250::fromUnicode(text), all);
    // The literal holds one character too many: remove(5, 1) takes out the Ä, which leaves six
    // characters for the six bytes.
    QCOMPARE(cp1250::toUnicode("\x8A\x9E\xBE\xE8\xF4\x80"), QString::fromUtf8("ŠžľčôÄ€").remove(5, 1));
}

void TestText::charactersOutsideTheCodePageBecomeQuestionMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("arrow") << QString::fromUtf8("a→b") << QByteArray("a?b");
    // The emoji is two UTF-16 units, a surrogate pair, but must give one question mark and not
    // two.
    QTest::newRow("emoji is one character") << QString::fromUtf8("x😀y") << QByteArray("x?y");
    QTest::newRow("cyrillic") << QString::fromUtf8("Жу") << QByteArray("??");
    QTest::newRow("slovak kept") << QString::fromUtf8("Ľubica Ďurčová") << QByteArray("\xBC" "ubica \xCF" "ur\xE8ov\xE1");
    // This control character belongs to the code page itself, so it must pass through as its own
    // byte and not be taken for a failed conversion.
    QTest::newRow("real 0x1A stays") << QString(QChar(0x1A)) << QByteArray("\x1A");
}

void TestText::charactersOutsideTheCodePageBecomeQuestionMarks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const std::string bytes = cp1250::fromUnicode(text);
    QCOMPARE(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), expected);
}

void TestText::upperCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "abc XYZ 09" << "ABC XYZ 09";
    QTest::newRow("slovak") << QString::fromUtf8("čľšťžýáíéúäôňďĺŕ") << QString::fromUtf8("ČĽŠŤŽÝÁÍÉÚÄÔŇĎĹŔ");
    QTest::newRow("polish and hungarian") << QString::fromUtf8("łąęśźżőű") << QString::fromUtf8("ŁĄĘŚŹŻŐŰ");
    // Full Unicode rules would turn ß into SS and µ into a Greek capital that the code page lacks.
    // Both stay as they are, and ÷ is no letter.
    QTest::newRow("no capital in the code page") << QString::fromUtf8("ßµ÷") << QString::fromUtf8("ßµ÷");
    QTest::newRow("outside the code page untouched") << QString::fromUtf8("αж") << QString::fromUtf8("αж");
}

void TestText::upperCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(cp1250::upper(text), expected);
    // The byte rule agrees wherever the text is in the code page.
    const std::string bytes = cp1250::fromUnicode(text);
    if (cp1250::toUnicode(bytes) == text)
        QCOMPARE(cp1250::toUnicode(cp1250::upper(bytes)), expected);
}

void TestText::listIndexOutOfBounds_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << 2;
    QTest::newRow("far") << 1000;
}

void TestText::listIndexOutOfBounds()
{
    QFETCH(int, index);
    StringList list;
    list.add("a");
    list.add("b");
    const QString expected = QString("List index out of bounds (%1)").arg(index);
    // Runs at, set and remove in turn with the same bad index. The message starts out empty, so an
    // operation that does not throw fails the comparison as well.
    for (int op = 0; op < 3; ++op) {
        QString message;
        try {
            if (op == 0)
                list.at(index);
            else if (op == 1)
                list.set(index, "x");
            else
                list.remove(index);
        } catch (const EListError& e) {
            message = e.what();
        }
        QCOMPARE(message, expected);
    }
    // The failed set and remove must have left the list as it was.
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(1), std::string_view("b"));
}

void TestText::listKeepsTextsThroughEdits()
{
    StringList list;
    for (const char* s : {"zero", "", "two", "three"})
        list.add(s);
    list.set(1, "one");
    list.remove(0);
    list.add("four");
    // After the removal "one" is at 0 and the added "four" at 3, so this replaces the newest text.
    list.set(3, "FOUR");
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.at(0), std::string_view("one"));
    QCOMPARE(list.at(1), std::string_view("two"));
    QCOMPARE(list.at(2), std::string_view("three"));
    QCOMPARE(list.at(3), std::string_view("FOUR"));
}

// Removals from either end and the middle, edits and additions, on texts of its own and texts in
// a shared buffer, against a vector of strings doing the same.
void TestText::listAgreesWithPlainVectorUnderRandomEdits()
{
    QRandomGenerator rng(7);
    const std::string_view text = "alpha beta gamma delta epsilon";
    // The buffer has exactly the 30 bytes of the text and no closing NUL, so pieces of it can be
    // read by their length alone.
    const auto shared = std::make_shared_for_overwrite<char[]>(text.size());
    std::copy(text.begin(), text.end(), shared.get());
    StringList list;
    // The list is given the buffer before any addShared call, whose views point into it.
    list.share(shared);
    std::vector<std::string> model;
    for (int step = 0; step < 20000; ++step) {
        const int op = int(rng.bounded(10));
        const int n = int(model.size());
        if (op < 3 || n == 0) {
            // The piece stays inside the buffer: from is 0 to 29 and length 0 to 30 - from.
            // Starting at 29, it is empty or one byte long, so empty texts occur too.
            const std::size_t from = rng.bounded(int(text.size())), length = rng.bounded(int(text.size() - from) + 1);
            const std::string_view part(shared.get() + from, length);
            if (op == 0) {
                list.add(std::to_string(step));
                model.push_back(std::to_string(step));
            } else {
                list.addShared(part);
                model.emplace_back(part);
            }
        } else if (op < 8) {
            // Most removals near the front, as deleting the first contacts does.
            const int i = op < 6 ? int(rng.bounded(std::min(n, 3))) : int(rng.bounded(n));
            list.remove(i);
            model.erase(model.begin() + i);
        } else {
            const int i = int(rng.bounded(n));
            list.set(i, "set" + std::to_string(step));
            model[std::size_t(i)] = "set" + std::to_string(step);
        }
        // Compares the whole list now and then, and on every step that leaves fewer than three
        // texts, where front, middle and end meet.
        if (step % 97 == 0 || list.count() < 3) {
            QCOMPARE(list.count(), int(model.size()));
            for (int i = 0; i < list.count(); ++i)
                QCOMPARE(std::string(list.at(i)), model[std::size_t(i)]);
        }
    }
}

void TestText::matching_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matches");
    QTest::newRow("lower found by capitals") << "hlavna 1" << "HLAV" << true;
    QTest::newRow("accented found by capitals") << QString::fromUtf8("čierna") << QString::fromUtf8("ČIER") << true;
    // Upper case keeps the accent, so č becomes Č and never C.
    QTest::newRow("č not found by C") << QString::fromUtf8("čierna") << "CIER" << false;
    QTest::newRow("anywhere") << "Dlha 2, Mesto" << "MESTO" << true;
    QTest::newRow("unbroken run only") << "Ab Cd" << "ABCD" << false;
    QTest::newRow("blanks count") << "a  b" << "A B" << false;
    QTest::newRow("empty needle") << "abc" << "" << false;
    QTest::newRow("empty entry") << "" << "A" << false;
    // The entry is raised to capitals but the needle is taken as given, so the caller has to pass
    // it in upper case already. Digits and signs match either way.
    QTest::newRow("lower needle never matches a letter") << "abc" << "abc" << false;
    QTest::newRow("digits") << "0900 123" << "0 1" << true;
}

void TestText::matching()
{
    QFETCH(QString, entry);
    QFETCH(QString, needle);
    QFETCH(bool, matches);
    StringList column;
    column.add("zzz");
    column.add(cp1250::fromUnicode(entry));
    column.add(cp1250::fromUnicode(entry));
    // Positions count from 0. The entry stands at 1 and 2, so a match must report both, in
    // ascending order, and leave out "zzz" at 0.
    const std::vector<int> expected = matches ? std::vector<int>{1, 2} : std::vector<int>{};
    QCOMPARE(findMatches(column, cp1250::fromUnicode(needle)), expected);
}

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
