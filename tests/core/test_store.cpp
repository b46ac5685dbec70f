// Loading databaza.ini into the columns and saving them back.
#include "ContactStore.h"
#include "Errors.h"
#include "TempDir.h"

#include <QRandomGenerator>
#include <QTest>


namespace {

// Checks ContactStore from the bytes of databaza.ini to its columns and back. The usual path is a
// WorkingDir, a file written with chosen bytes or left out, load, changes through append, replace
// or remove, then save, with the result compared as file bytes or through a second store that
// loads the file again. A successful save releases the store, which is why saved contacts are read
// back through a fresh one. Texts are compared as QByteArray, so a difference in a single code
// page byte fails a test. Recorder logs the listener calls together with the names as they stood
// at that moment.
QByteArray fixture(const char* name)
{
    return WorkingDir::read(QString(MORVELA_TEST_DATA) + "/" + name);
}

// The view need not end in a NUL, so its length goes along. The result is a copy and stays valid
// when the list is edited later.
QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// There is no poradcis argument: append fills that column itself from recordCount, so a contact
// added after loading without a file gets "50".
void addContact(ContactStore& s, std::string meno, std::string adresa, std::string tc1, std::string tc2, std::string mail)
{
    s.append({meno, adresa, tc1, tc2, mail});
}

QList<QByteArray> column(const StringList& list)
{
    QList<QByteArray> out;
    for (int i = 0; i < list.count(); ++i)
        out << bytes(list.at(i));
    return out;
}

// What the listener was told, with the names column as it was at that moment.
class Recorder : public ContactListener {
public:
    // Keeps a reference that the callbacks read in the middle of a change, so the store must live
    // at least as long as it is being recorded.
    explicit Recorder(const ContactStore& store)
        : store_(store)
    {
    }
    QStringList seen;

private:
    // Joins the call, the position and the names without separators, as in "appending 2 AB". Calls
    // that carry no position show -1, and an empty store leaves a trailing blank that the expected
    // strings need too.
    void note(const char* what, int position = -1)
    {
        QString names;
        for (int i = 0; i < store_.menoList.count(); ++i)
            names += QString::fromLatin1(bytes(store_.menoList.at(i)));
        seen << QString("%1 %2 %3").arg(what).arg(position).arg(names);
    }
    void appending(int position) override { note("appending", position); }
    void appended() override { note("appended"); }
    void replaced(int position) override { note("replaced", position); }
    void removing(int position) override { note("removing", position); }
    void removed() override { note("removed"); }
    void resetting() override { note("resetting"); }
    void reset() override { note("reset"); }

    const ContactStore& store_;
};

// Reads one position across the columns, in the order meno, adresa, tc1, tc2, mail, poradcis. If
// an operation moved one column and not another, a neighbour's text would turn up here.
QList<QByteArray> contact(const ContactStore& s, int p)
{
    QList<QByteArray> out;
    for (const StringList* c : s.columns())
        out << bytes(c->at(p));
    return out;
}

} // namespace

class TestStore : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void missingKeysReadAsUndefinedAndAreWrittenBack();
    void workedExampleFromNoFile();
    void saveLeavesStaleSectionsAndForeignText();
    void eraseLoopEndsAtFirstMissingSection();
    void deletingKeepsEachContactsOwnTexts();
    void failedSaveKeepsStoreAndFile();
    void operations();
    void positionOutsideTheStoreChangesNothing_data();
    void positionOutsideTheStoreChangesNothing();
    void listenerHearsOfEachChangeBeforeAndAfter();
    void valuesRoundTripByteForByte();
};

// The recordCount column is pocet as it was read, which may differ from the number of contacts
// loaded: loading ends at pocet or at the first section without a meno, whichever comes first.
void TestStore::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("contacts");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<int>("tabsOnTop");

    // Each section takes 13 bytes, 5 for "[0]" and 8 for "meno=A" with their line ends. So
    // left(26) is the first two sections and mid(26) is the third.
    const QByteArray three = "[0]\r\nmeno=A\r\n[1]\r\nmeno=B\r\n[2]\r\nmeno=C\r\n";
    QTest::newRow("no file") << QByteArray() << 0 << 50 << 1;
    QTest::newRow("short file") << "[ine]\r\npocet=3\r\n" + three.left(26) << 2 << 3 << 1;
    QTest::newRow("pocet stops early") << "[ine]\r\npocet=1\r\n" + three << 1 << 1 << 1;
    // Hexadecimal is accepted, so 0x10 is 16. In the next row the digits of 12abc are not used in
    // part: the whole value is rejected and the default of 50 applies.
    QTest::newRow("pocet 0x10") << "[ine]\r\npocet=0x10\r\n" + three << 3 << 16 << 1;
    QTest::newRow("pocet 12abc is 50") << "[ine]\r\npocet=12abc\r\n" + three << 3 << 50 << 1;
    QTest::newRow("pocet 0") << "[ine]\r\npocet=0\r\n" + three << 0 << 0 << 1;
    // A negative pocet loads nothing, yet stays in recordCount as -4 instead of being replaced by
    // 0 or the default.
    QTest::newRow("pocet negative") << "[ine]\r\npocet=-4\r\n" + three << 0 << -4 << 1;
    QTest::newRow("pagepos 0") << "[ine]\r\npagepos=0\r\n" + three << 3 << 50 << 0;
    // Only a number counts for pagepos: "false" falls back to the default 1, while 0 in the row
    // above is kept.
    QTest::newRow("pagepos false") << "[ine]\r\npagepos=false\r\n" + three << 3 << 50 << 1;
    QTest::newRow("gap ends loading") << QByteArray("[0]\r\nmeno=A\r\n[2]\r\nmeno=C\r\n") << 1 << 50 << 1;
    QTest::newRow("section without meno ends loading") << "[0]\r\nmeno=A\r\n[1]\r\nadresa=x\r\n" + three.mid(26) << 1 << 50 << 1;
    // The name equals the text that stands for a missing key. Loading must therefore tell a
    // missing meno from a present one by something other than that text, or this contact and the
    // one after it would be lost.
    QTest::newRow("a contact named Nedefinovane is kept")
        << QByteArray("[0]\r\nmeno=Nedefinovan\xE9\r\n[1]\r\nmeno=B\r\n") << 2 << 50 << 1;
}

void TestStore::load()
{
    QFETCH(QByteArray, file);
    QFETCH(int, contacts);
    QFETCH(int, recordCount);
    QFETCH(int, tabsOnTop);
    WorkingDir dir;
    // An empty array stands for no file at all, so the store has to start from its defaults.
    if (!file.isEmpty())
        WorkingDir::write("databaza.ini", file);

    ContactStore store;
    store.load("./databaza.ini");
    QCOMPARE(store.menoList.count(), contacts);
    // The columns are parallel lists indexed by position, so a key missing from the file must
    // still add an entry to its column.
    for (const StringList* list : {&store.adresaList, &store.tc1List, &store.tc2List, &store.mailList, &store.poradcisList})
        QCOMPARE(list->count(), contacts);
    QCOMPARE(store.hitList.count(), 0);
    QCOMPARE(store.recordCount, recordCount);
    QCOMPARE(store.tabsOnTop, tabsOnTop);
    QVERIFY(!store.released());
}

void TestStore::missingKeysReadAsUndefinedAndAreWrittenBack()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[ine]\r\npocet=1\r\n[0]\r\nmeno=Ann\r\ntc1=5\r\n");
    ContactStore store;
    store.load("./databaza.ini");
    QCOMPARE(bytes(store.adresaList.at(0)), QByteArray(undefinedText));
    QCOMPARE(bytes(store.tc1List.at(0)), QByteArray("5"));
    QCOMPARE(bytes(store.mailList.at(0)), QByteArray(undefinedText));
    QCOMPARE(bytes(store.poradcisList.at(0)), QByteArray("1"));
    // The arguments end up as pocet and pagepos. The section [ine] was there already, so it keeps
    // its place and gains pagepos at its end.
    store.save(1, 1);
    QCOMPARE(WorkingDir::read("databaza.ini"),
             QByteArray("[ine]\r\npocet=1\r\npagepos=1\r\n[0]\r\nmeno=Ann\r\nadresa=Nedefinovan\xE9\r\ntc1=5\r\n"
                        "tc2=Nedefinovan\xE9\r\nmail=Nedefinovan\xE9\r\nporadcis=1\r\n"));
    QVERIFY(store.released());
    QVERIFY(!store.database);
}

void TestStore::workedExampleFromNoFile()
{
    WorkingDir dir;
    ContactStore store;
    store.load("./databaza.ini");
    addContact(store, "J\xE1n Vzorov\xFD", "Hlavn\xE1 1, Mesto", "000 111", "0900 000 000", "");
    addContact(store, "Eva Vzorov\xE1", "Dlh\xE1 2, Mesto", "000 222", "0911 000 000", "");
    store.save(store.menoList.count(), 1);
    QCOMPARE(WorkingDir::read("databaza.ini"), fixture("worked_example.ini"));

    ContactStore again;
    again.load("./databaza.ini");
    QCOMPARE(again.recordCount, 2);
    QCOMPARE(column(again.menoList), (QList<QByteArray>{"J\xE1n Vzorov\xFD", "Eva Vzorov\xE1"}));
    // Both contacts were appended while recordCount was still the default 50, so they carry "50"
    // although the save wrote pocet=2.
    QCOMPARE(column(again.poradcisList), (QList<QByteArray>{"50", "50"}));
}

void TestStore::saveLeavesStaleSectionsAndForeignText()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", fixture("stale.ini"));
    ContactStore store;
    store.load("./databaza.ini");
    QCOMPARE(store.menoList.count(), 1);
    store.save(1, 0);
    QCOMPARE(WorkingDir::read("databaza.ini"), fixture("stale_saved.ini"));
}

// Loading stops at the gap, so "old" is no contact and C takes position 2. Its save lands in the
// surviving [2]: meno is replaced where it stands, note remains, and the keys that were absent
// follow after it.
void TestStore::eraseLoopEndsAtFirstMissingSection()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[0]\r\nmeno=A\r\n[2]\r\nmeno=old\r\nnote=mine\r\n");
    ContactStore store;
    store.load("./databaza.ini");
    addContact(store, "B", "", "", "", "");
    addContact(store, "C", "", "", "", "");
    store.save(3, 1);
    // [0] was erased and written anew at the end; [1] was missing, so [2] kept its own key.
    QCOMPARE(WorkingDir::read("databaza.ini"),
             QByteArray("[2]\r\nmeno=C\r\nnote=mine\r\nadresa=\r\ntc1=\r\ntc2=\r\nmail=\r\nporadcis=50\r\n"
                        "[0]\r\nmeno=A\r\nadresa=Nedefinovan\xE9\r\ntc1=Nedefinovan\xE9\r\ntc2=Nedefinovan\xE9\r\n"
                        "mail=Nedefinovan\xE9\r\nporadcis=1\r\n"
                        "[1]\r\nmeno=B\r\nadresa=\r\ntc1=\r\ntc2=\r\nmail=\r\nporadcis=50\r\n"
                        "[ine]\r\npocet=3\r\npagepos=1\r\n"));
}

// B moves from position 1 to 0 and must take its poradcis 6 along. Were that column left
// unshifted, B would come back with A's 5.
void TestStore::deletingKeepsEachContactsOwnTexts()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[ine]\npocet=3\n[0]\nmeno=A\nporadcis=5\n[1]\nmeno=B\nporadcis=6\n[2]\nmeno=C\nporadcis=7\n");
    ContactStore store;
    store.load("./databaza.ini");
    store.remove(0);
    store.save(store.menoList.count(), 1);
    ContactStore again;
    again.load("./databaza.ini");
    QCOMPARE(column(again.menoList), (QList<QByteArray>{"B", "C"}));
    QCOMPARE(column(again.poradcisList), (QList<QByteArray>{"6", "7"}));
}

// A save that throws must leave the old file whole and the contacts in memory, so that the same
// store can be saved again once the file is writable.
void TestStore::failedSaveKeepsStoreAndFile()
{
    WorkingDir dir;
    const QByteArray old = "[ine]\r\npocet=1\r\n[0]\r\nmeno=A\r\n";
    WorkingDir::write("databaza.ini", old);
    QVERIFY(WorkingDir::setWritable("databaza.ini", false));
    ContactStore store;
    store.load("./databaza.ini");
    addContact(store, "B", "b", "", "", "");
    QVERIFY_THROWS_EXCEPTION(EIniFileException, store.save(2, 1));
    QCOMPARE(WorkingDir::read("databaza.ini"), old);
    QVERIFY(!store.released());
    QCOMPARE(column(store.menoList), (QList<QByteArray>{"A", "B"}));
    // The load gave 1 from pocet. The count passed to save is kept in recordCount even though the
    // write failed.
    QCOMPARE(store.recordCount, 2);

    QVERIFY(WorkingDir::setWritable("databaza.ini", true));
    store.save(2, 1);
    ContactStore again;
    again.load("./databaza.ini");
    QCOMPARE(column(again.menoList), (QList<QByteArray>{"A", "B"}));
}

void TestStore::valuesRoundTripByteForByte()
{
    WorkingDir dir;
    // The seed is fixed, so a failing value comes up again on the next run.
    QRandomGenerator rng(20261222);
    const QList<QByteArray> awkward = {" ", "  x  ", "\"q\"", "'", "''", "a=b", "[0]", ";c", "Nedefinovan\xE9", "\t\x1A", ""};
    ContactStore store;
    store.load("./databaza.ini");
    QList<QList<QByteArray>> expected(5);
    StringList* cols[] = {&store.menoList, &store.adresaList, &store.tc1List, &store.tc2List, &store.mailList};
    for (int n = 0; n < 300; ++n) {
        for (int c = 0; c < 5; ++c) {
            QByteArray v;
            if (n < awkward.size()) {
                // The shift by c lets every column meet each awkward value once during the first
                // eleven contacts.
                v = awkward[(n + c) % awkward.size()];
            } else {
                const int length = rng.bounded(n % 10 == 0 ? 3000 : 40);
                for (int i = 0; i < length; ++i) {
                    char b;
                    // Draws 1 to 255, so NUL does not occur. CR and LF are drawn again because
                    // they would end the line in the file and cut the value short.
                    do
                        b = static_cast<char>(rng.bounded(1, 256));
                    while (b == '\r' || b == '\n');
                    v.append(b);
                }
            }
            if (c == 0 && v.isEmpty())
                v = "x"; // only so that every contact has a name to find it by
            cols[c]->add(std::string_view(v.constData(), static_cast<std::size_t>(v.size())));
            expected[c] << v;
        }
        // The columns are filled directly here, without append, so poradcis needs its own entry to
        // stay as long as the others.
        store.poradcisList.add(std::to_string(n));
    }
    // The count has to be the real 300, because a smaller pocet would end the second load early.
    store.save(store.menoList.count(), 1);

    ContactStore again;
    again.load("./databaza.ini");
    QCOMPARE(again.menoList.count(), 300);
    QCOMPARE(column(again.menoList), expected[0]);
    QCOMPARE(column(again.adresaList), expected[1]);
    QCOMPARE(column(again.tc1List), expected[2]);
    QCOMPARE(column(again.tc2List), expected[3]);
    QCOMPARE(column(again.mailList), expected[4]);
}

// The class with Q_OBJECT is declared in a source file, so its moc output is included here. A slot
// may still be defined further down, as the declaration is all that moc's code needs.
QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"

void TestStore::operations()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[ine]\npocet=10\n[0]\nmeno=A\nadresa=a\ntc1=1\ntc2=2\nmail=m\nporadcis=5\n"
                                      "[1]\nmeno=B\nporadcis=6\n[2]\nmeno=C\nporadcis=7\n");
    ContactStore store;
    store.load("./databaza.ini");

    store.append({"D", "d", "", "0900", "d@x"});
    store.append({"", "", "", "", ""});
    QCOMPARE(store.menoList.count(), 5);
    QCOMPARE(contact(store, 3), (QList<QByteArray>{"D", "d", "", "0900", "d@x", "10"}));
    QCOMPARE(contact(store, 4), (QList<QByteArray>{"", "", "", "", "", "10"}));
    QCOMPARE(store.recordCount, 10);

    // Replacing takes five texts and leaves the sixth column alone, so B keeps its 6.
    store.replace(1, {"B2", "b2", "3", "4", "b@x"});
    QCOMPARE(contact(store, 1), (QList<QByteArray>{"B2", "b2", "3", "4", "b@x", "6"}));

    store.remove(0);
    QCOMPARE(column(store.menoList), (QList<QByteArray>{"B2", "C", "D", ""}));
    QCOMPARE(column(store.poradcisList), (QList<QByteArray>{"6", "7", "10", "10"}));
    QCOMPARE(contact(store, 0), (QList<QByteArray>{"B2", "b2", "3", "4", "b@x", "6"}));
    // Removes the last contact, then the first until none is left, to cover both ends. recordCount
    // stays 10 throughout, since removing does not touch it.
    store.remove(3);
    store.remove(0);
    store.remove(0);
    store.remove(0);
    for (const StringList* c : store.columns())
        QCOMPARE(c->count(), 0);
    QCOMPARE(store.recordCount, 10);
}

void TestStore::positionOutsideTheStoreChangesNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("position");
    // With two contacts the valid positions are 0 and 1, so 2 is the first one past the end.
    for (const QString op : {"replace", "remove"})
        for (int p : {-1, 2, 100}) // two contacts
            QTest::newRow(qPrintable(op + ' ' + QString::number(p))) << op << p;
}

void TestStore::positionOutsideTheStoreChangesNothing()
{
    QFETCH(QString, operation);
    QFETCH(int, position);
    WorkingDir dir;
    ContactStore store;
    store.load("./databaza.ini");
    addContact(store, "A", "a", "", "", "");
    addContact(store, "B", "b", "", "", "");
    // Attached after the two contacts are added, so the record starts out empty.
    Recorder recorder(store);
    store.listener = &recorder;
    if (operation == "replace")
        QVERIFY_THROWS_EXCEPTION(EListError, store.replace(position, {"X", "x", "x", "x", "x"}));
    else
        QVERIFY_THROWS_EXCEPTION(EListError, store.remove(position));
    // The position has to be checked before the listener is told: a "removing" without its
    // "removed" would leave a listener halfway through a change.
    QCOMPARE(recorder.seen, QStringList());
    QCOMPARE(contact(store, 0), (QList<QByteArray>{"A", "a", "", "", "", "50"}));
    QCOMPARE(contact(store, 1), (QList<QByteArray>{"B", "b", "", "", "", "50"}));
}

void TestStore::listenerHearsOfEachChangeBeforeAndAfter()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[ine]\npocet=2\n[0]\nmeno=A\n[1]\nmeno=B\n");
    ContactStore store;
    Recorder recorder(store);
    store.listener = &recorder;
    store.load("./databaza.ini");
    addContact(store, "C", "", "", "", "");
    store.replace(0, {"Z", "", "", "", ""});
    store.remove(1);
    store.save(store.menoList.count(), 1);
    // Calls made before a change show the old names and those after it the new ones: "removing 1
    // ZBC", then "removed -1 ZC". A replace is announced just once, afterwards. The last pair
    // comes from save, which empties the store when it succeeds.
    QCOMPARE(recorder.seen, (QStringList{"resetting -1 ", "reset -1 AB", "appending 2 AB", "appended -1 ABC",
                                         "replaced 0 ZBC", "removing 1 ZBC", "removed -1 ZC", "resetting -1 ZC",
                                         "reset -1 "}));
}
