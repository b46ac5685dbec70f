// The search page, deleting a contact, and the help and troubleshooting texts.
#include "Program.h"

#include "CodePage.h"

#include <QClipboard>
#include <QScrollBar>

namespace {

// Replaces the text of Edit6 by typing. Each character is sent as its own key event with no real
// key code, only its text, so letters such as č arrive just like plain ones. An empty text leaves
// the field cleared. The events go straight to Edit6 and do not depend on the focus.
void typeSearch(Ui::TForm1& m, const QString& text)
{
    m.Edit6->clear();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m.Edit6, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A search as the user makes it: the page, the field, the text, "Hľadaj".
void search(Ui::TForm1& m, int field, const QString& text)
{
    // The search page has to be in front first, since the mouse click on Button4 below needs a
    // button that is showing.
    m.Hada1->trigger();
    // The field is an index into the five choices: 0 name, 1 address, 2 landline, 3 mobile, 4
    // e-mail. With -1 no field is chosen.
    m.ComboBox1->setCurrentIndex(field);
    typeSearch(m, text);
    QTest::mouseClick(m.Button4, Qt::LeftButton);
}

// Returns the contact positions stored for the result rows, as decimal text counted from 0. It
// stops at the shorter of hitList and ListBox2, because a refused search empties the rows but can
// leave hitList filled. Surplus entries therefore do not appear here, and callers compare the rows
// as well.
QStringList hits()
{
    QStringList out;
    for (int i = 0; i < std::min(Form1->store.hitList.count(), Form1->ui->ListBox2->count()); ++i)
        out << QString::fromLatin1(Form1->store.hitList.at(i).data(), qsizetype(Form1->store.hitList.at(i).size()));
    return out;
}

// Gives the contact at position 3 the address of the one at position 2, so that two different
// contacts hold an equal entry.
QByteArray withSharedAddress()
{
    QByteArray f = fiveContacts();
    return f.replace("adresa=Ulica 4, Mesto", "adresa=Ulica 3, Mesto");
}

// A help line: its leading blanks and its text; a null text stands for our own wording.
struct Line {
    int blanks;
    const char* text;
};

// Compares a memo's text line by line with the expected lines. The line count is checked first,
// which keeps the index into lines in range. A failed check leaves only this function and not the
// calling test, so callers make it their last step.
void compareLines(const QString& memoText, const std::vector<Line>& expected)
{
    const QStringList lines = memoText.split('\n');
    QCOMPARE(lines.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QString& line = lines[qsizetype(i)];
        const Line& e = expected[i];
        // A line shorter than its blanks fails here too, because left() then returns fewer
        // characters. The message counts lines from 1.
        QVERIFY2(line.left(e.blanks) == QString(e.blanks, ' '), qPrintable(QString("line %1").arg(i + 1)));
        // With a text given, the whole line must agree, blanks at its end included: {7, ""} stands
        // for a line of exactly seven blanks.
        if (e.text) {
            QCOMPARE(line, QString(e.blanks, ' ') + QString::fromUtf8(e.text));
        } else {
            // Without a text only the indent counts: for {36, nullptr} the character at index 36
            // must exist and not be a blank. The size is tested first so that the index is valid.
            QVERIFY2(line.size() > e.blanks && line[e.blanks] != ' ', qPrintable(QString("line %1").arg(i + 1)));
            QVERIFY(!line.endsWith(' '));
        }
    }
}

const char* dashes50 = "--------------------------------------------------";
const char* dashes47 = "-----------------------------------------------";

} // namespace

// Each test builds its own Program, from a database text or from none, and drives the widgets of
// Form1 through m. Notices and questions appear in Form4, which keeps Form1 from taking input, so
// a test answers or closes it before it goes on. Store positions and list rows count from 0, while
// Label7 and Label11 show the row number from 1, or "-" for none: row 2 reads "3".
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void layoutOfThePage();
    void searchText_data();
    void searchText();
    void refusedSearches_data();
    void refusedSearches();
    void pastedTextBecomesCapitals();
    void enterInTheSearchFieldSearches();
    void showingAndOpeningAHit();
    void doubleClickBelowTheRowsDoesNothing();
    void pressOnThePageClearsTheHit();
    void nameFieldNeverKeepsTheFocus();
    void deleteWithoutSelectionGivesTheNotice();
    void deleteAnswers_data();
    void deleteAnswers();
    void deletingTheLastContactsAndSaving();
    void resultsAfterADeletion();
    void helpText();
    void troubleshootingText();
};

void TestSearch::layoutOfThePage()
{
    Program program;
    Ui::TForm1& m = program.main();
    QCOMPARE(m.Edit6->geometry(), QRect(24, 24, 225, 21));
    QCOMPARE(m.Button4->geometry(), QRect(272, 24, 75, 25));
    QCOMPARE(m.ComboBox1->geometry(), QRect(440, 24, 145, 21));
    QCOMPARE(m.ListBox2->geometry(), QRect(24, 80, 561, 265));
    QCOMPARE(m.Edit7->geometry(), QRect(24, 392, 201, 21));
    QCOMPARE(m.Label11->pos(), QPoint(544, 368));
    QCOMPARE(m.Label11->text(), QString("-"));
    QCOMPARE(m.Button4->text(), QString::fromUtf8("Hľadaj"));
    QVERIFY(m.Button4->isDefault());
    QCOMPARE(m.Edit6->toolTip(), QString::fromUtf8("Sem napíšte hľadaný text"));
    QCOMPARE(m.ComboBox1->toolTip(), QString::fromUtf8("Výber hľadaného parametra"));
    QVERIFY(m.Button4->toolTip().isEmpty());
    QCOMPARE(m.Edit7->cursor().shape(), Qt::ArrowCursor);
    // No field is chosen at the start, so a search is refused until the user picks one.
    QCOMPARE(m.ComboBox1->currentIndex(), -1);
    QVERIFY(!m.ComboBox1->isEditable());
    const QStringList items = {"Meno a Priezvisko", "Adresu", QString::fromUtf8("Tel.č. - pevná linka"),
                               QString::fromUtf8("Tel.č. - mobil"), "e-mail"};
    QCOMPARE(m.ComboBox1->count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m.ComboBox1->itemText(i), items[i]);

    // The Tab order is checked by following Qt's focus chain from each field to the next one in
    // this list, passing over widgets that are not in it. The chain is a ring, so the inner loop
    // ends at the latest when it is back at the field it started from.
    const QList<QWidget*> order = {m.Edit6, m.Button4, m.ListBox2, m.ComboBox1, m.Edit7};
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (!order.contains(next))
            next = next->nextInFocusChain();
        QCOMPARE(next, order[i + 1]);
    }
}

// Each row gives the database, the field index, the text as typed, the rows expected in ListBox2
// and the store positions behind them. The rows show the entry of the searched field as it was
// stored, not in capitals.
void TestSearch::searchText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("positions");
    const QByteArray five = fiveContacts();
    QTest::newRow("names typed in lower case") << five << 0 << "vzorov" << QStringList{QString::fromUtf8("Ján Vzorový"), QString::fromUtf8("Eva Vzorová")} << QStringList{"0", "1"};
    QTest::newRow("lower-case entry") << five << 0 << "ANNA M" << QStringList{QString::fromUtf8("anna mály")} << QStringList{"3"};
    QTest::newRow("accented capital") << five << 0 << QString::fromUtf8("čier") << QStringList{"\xC4\x8Cierna Ulica"} << QStringList{"2"};
    // Capitals are made on both sides but accents are kept, so C does not match the Č of "Čierna
    // Ulica".
    QTest::newRow("č not found by C") << five << 0 << "CIER" << QStringList{} << QStringList{};
    QTest::newRow("accented entry letters") << five << 0 << QString::fromUtf8("MÁLY") << QStringList{QString::fromUtf8("anna mály")} << QStringList{"3"};
    QTest::newRow("address shows the address") << five << 1 << "a 3" << QStringList{"Ulica 3, Mesto"} << QStringList{"2"};
    // The entry "02 0" holds the searched 0 twice and still gives one row; the other four match
    // through the 0 in "02".
    QTest::newRow("two hits in one entry, one row") << five << 2 << "0" << QStringList{"02 0", "02 1", "02 2", "02 3", "02 4"} << QStringList{"0", "1", "2", "3", "4"};
    // Equal entries are not merged, since each row has to lead to its own contact, here positions
    // 2 and 3.
    QTest::newRow("two equal entries, two rows") << withSharedAddress() << 1 << "A 3" << QStringList{"Ulica 3, Mesto", "Ulica 3, Mesto"} << QStringList{"2", "3"};
    QTest::newRow("mobile") << five << 3 << "0900 1" << QStringList{"0900 1"} << QStringList{"1"};
    QTest::newRow("e-mail") << five << 4 << "P4@" << QStringList{"p4@example.org"} << QStringList{"4"};
    // Two blanks were typed where "Ulica 1, Mesto" has one, and blanks are compared like other
    // characters.
    QTest::newRow("blanks must agree") << five << 1 << "ULICA  1" << QStringList{} << QStringList{};
}

void TestSearch::searchText()
{
    QFETCH(QByteArray, file);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, positions);
    Program program(file);
    Ui::TForm1& m = program.main();
    search(m, field, typed);
    QCOMPARE(m.Edit6->text(), cp1250::upper(typed));

    // The global qualifier is needed because the fetched column named rows hides the helper
    // function of that name.
    QCOMPARE(::rows(m.ListBox2), rows);
    QCOMPARE(hits(), positions);
    QCOMPARE(m.ListBox2->itemIndex(), -1);
    QVERIFY(m.Edit7->text().isEmpty());
    // A search without hits reports the text as the field shows it, in capitals: "CIER" appears in
    // quotes after the message.
    if (rows.isEmpty()) {
        QVERIFY(Form4->isVisible());
        QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Nenašiel som hľadný text: ") + '"' + m.Edit6->text() + '"');
        QCOMPARE(m.Edit6->text(), cp1250::upper(typed));
        Form4->ui->Button3->click();
        QCOMPARE(Form1->focusWidget(), m.Edit6); // the focus move takes effect once the box is gone
    } else {
        QVERIFY(!Form4->isVisible());
    }
}

// The focus column names the widget that has the focus once the notice is closed; an empty name
// means that the focus stays where it was. The second row fixes the order of the checks: with an
// empty store and no field chosen, the missing field is reported.
void TestSearch::refusedSearches_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no field chosen") << fiveContacts() << -1 << "A" << QString::fromUtf8("Nie je vzbratý žiaden parameter, ktorý sa má prehľadávať!!!") << "ComboBox1";
    QTest::newRow("empty store, no field chosen") << QByteArray() << -1 << "A" << QString::fromUtf8("Nie je vzbratý žiaden parameter, ktorý sa má prehľadávať!!!") << "ComboBox1";
    QTest::newRow("empty store") << QByteArray() << 2 << "A" << QString::fromUtf8("Zoznam mien je prázdny!") << "";
    // An empty text does not match every entry; it is refused with the same notice as a text that
    // was not found, with nothing between the quotes.
    QTest::newRow("empty search text") << fiveContacts() << 0 << "" << QString::fromUtf8("Nenašiel som hľadný text: \"\"") << "Edit6";
}

// Makes a search that must be refused and checks the notice, the emptied results and the focus
// afterwards. When there are contacts, an earlier search and a clicked row come first, so that
// there are rows and a name for the refusal to clear.
void TestSearch::refusedSearches()
{
    QFETCH(QByteArray, file);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(QString, focus);
    Program program(file);
    Ui::TForm1& m = program.main();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    m.Hada1->trigger();
    if (file.size()) {
        // An earlier search whose positions a refused search leaves in hitList.
        search(m, 1, "ULICA");
        clickRow(m.ListBox2, 0);
        // Takes back the choice of the earlier search. The field is set again below only when the
        // case names one, so -1 stays in force otherwise.
        m.ComboBox1->setCurrentIndex(-1);
    }
    // The list is none of the widgets named in the focus column, so a focus that was moved can be
    // told from one that was not.
    m.ListBox2->setFocus();
    typeSearch(m, typed);
    if (field >= 0)
        m.ComboBox1->setCurrentIndex(field);
    // click() leaves the focus alone, whereas a simulated mouse click could give it to the button
    // and spoil the check at the end.
    m.Button4->click();

    QVERIFY(Form4->isVisible());
    QCOMPARE(Form4->ui->Label1->text(), notice);
    QVERIFY(Form4->ui->Button3->isVisible());
    QCOMPARE(m.ListBox2->count(), 0);
    QVERIFY(m.Edit7->text().isEmpty());
    if (file.size() && field < 0)
        QCOMPARE(Form1->store.hitList.count(), 5);
    Form4->ui->Button3->click();
    QVERIFY(ui::takesInput(Form1));
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget(), m.TabSheet3->findChild<QWidget*>(focus));
    else
        QCOMPARE(QApplication::focusWidget(), m.ListBox2); // not moved
}

// Pasting sends no key events for the single letters, so the capitals cannot depend on typing. The
// ß stays as it is, because it has no single capital letter in code page 1250; QString::toUpper
// would turn it into "SS".
void TestSearch::pastedTextBecomesCapitals()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    QApplication::clipboard()->setText(QString::fromUtf8("čierna ß"));
    m.Edit6->paste();
    QCOMPARE(m.Edit6->text(), QString::fromUtf8("ČIERNA ß"));
}

void TestSearch::enterInTheSearchFieldSearches()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Hada1->trigger();
    m.ComboBox1->setCurrentIndex(0);
    typeSearch(m, "eva");
    QTest::keyClick(m.Edit6, Qt::Key_Return);
    QCOMPARE(::rows(m.ListBox2), QStringList{QString::fromUtf8("Eva Vzorová")});
    m.ComboBox1->setCurrentIndex(1);
    QTest::keyClick(m.ComboBox1, Qt::Key_Enter); // the field choice does not use Enter either
    QVERIFY(Form4->isVisible()); // no address holds "EVA"
    Form4->close();

    // A click into the found name hands the focus to the page itself; Enter there searches too.
    typeSearch(m, "ulica");
    QTest::mouseClick(m.Edit7, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), m.TabSheet3);
    QVERIFY(pressKey(Form1, Qt::Key_Return));
    // ComboBox1 is still on the address, and "ulica" occurs in all five of them.
    QCOMPARE(m.ListBox2->count(), 5);
}

// Follows a hit from the result list to the contact. A click on a row shows the contact's name in
// Edit7, even though the rows show addresses, and a double click opens the contact on TabSheet1.
void TestSearch::showingAndOpeningAHit()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    search(m, 1, "ULICA");
    clickRow(m.ListBox2, 1);
    QCOMPARE(m.Label11->text(), QString("2"));
    QCOMPARE(m.Edit7->text(), QString::fromUtf8("Eva Vzorová"));

    // A new search empties the name and the selection but keeps the row number.
    search(m, 2, "02 4");
    QCOMPARE(::rows(m.ListBox2), QStringList{"02 4"});
    QVERIFY(m.Edit7->text().isEmpty());
    QCOMPARE(m.Label11->text(), QString("2"));

    // The only hit is the contact at position 4.
    doubleClickRow(m.ListBox2, 0);
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet1);
    // Two numbers must not be mixed up here: the hit is row 0 of the results, so Label11 reads
    // "1", but it stands for store position 4, so ListBox1 selects row 4 and Label7 reads "5".
    QCOMPARE(m.ListBox1->itemIndex(), 4);
    QCOMPARE(m.Label7->text(), QString("5"));
    QCOMPARE(m.Edit1->text(), QString::fromUtf8("Peter Novák"));
    QCOMPARE(m.Edit5->text(), QString("p4@example.org"));
    QCOMPARE(m.Label11->text(), QString("1"));
    QCOMPARE(m.Edit7->text(), QString::fromUtf8("Peter Novák"));
}

// No search has run, so ListBox2 is empty and the point lies on no row. Neither the page nor the
// contact selection may change.
void TestSearch::doubleClickBelowTheRowsDoesNothing()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Hada1->trigger();
    QTest::mouseDClick(m.ListBox2->viewport(), Qt::LeftButton, {}, QPoint(100, 200));
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet3);
    QCOMPARE(m.ListBox1->itemIndex(), -1);
}

void TestSearch::pressOnThePageClearsTheHit()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    search(m, 1, "ULICA");
    clickRow(m.ListBox2, 3);
    // A label passes a mouse press it does not use on to its parent, so the page has to tell such
    // a press from one made on itself.
    for (QWidget* label : std::initializer_list<QWidget*>{m.Label8, m.Label12, m.Label10})
        QTest::mouseClick(label, Qt::LeftButton); // labels are not the page
    QCOMPARE(m.Label11->text(), QString("4"));
    // The right button counts as well. The press clears the selection, the row number and the
    // name, while the rows and hitList stay.
    QTest::mouseClick(m.TabSheet3, Qt::RightButton, {}, QPoint(400, 420));
    QCOMPARE(m.Label11->text(), QString("-"));
    QCOMPARE(m.ListBox2->itemIndex(), -1);
    QVERIFY(m.Edit7->text().isEmpty());
    QCOMPARE(m.ListBox2->count(), 5);
    QCOMPARE(Form1->store.hitList.count(), 5);
}

void TestSearch::nameFieldNeverKeepsTheFocus()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    m.Hada1->trigger();
    QTest::mouseClick(m.Edit7, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), m.TabSheet3);
    // Edit7 follows ComboBox1 in the Tab order, so this Tab would land on it; the page takes the
    // focus instead.
    m.ComboBox1->setFocus();
    QTest::keyClick(m.ComboBox1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m.TabSheet3);
    for (int i = 0; i < 8; ++i) {
        // Each Tab can move the focus, so the receiver is looked up anew every time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != m.Edit7);
    }
}

void TestSearch::deleteWithoutSelectionGivesTheNotice()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    QTest::keyClick(m.ListBox1, Qt::Key_Delete);
    QVERIFY(Form4->isVisible());
    QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Najskôr označte meno, ktoré chcete vymazať!"));
    // Form4 serves both for notices and for questions: Button1 is No, Button2 is Yes and Button3
    // is OK. A hidden Button2 shows that nothing can be deleted from here.
    QVERIFY(!Form4->ui->Button2->isVisible());
    Form4->close();
    QCOMPARE(m.ListBox1->count(), 5);
}

// Enter counts as Yes, while Esc and the close box count as No. Shift or Ctrl held with Delete
// must bring up the same question. The modifier travels as an int and is cast back in the test.
void TestSearch::deleteAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Áno") << "yes" << int(Qt::NoModifier) << true;
    QTest::newRow("Enter means Áno") << "enter" << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Delete, Áno") << "yes" << int(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Delete, Áno") << "yes" << int(Qt::ControlModifier) << true;
    QTest::newRow("Nie") << "no" << int(Qt::NoModifier) << false;
    QTest::newRow("Esc") << "esc" << int(Qt::NoModifier) << false;
    QTest::newRow("close box") << "close" << int(Qt::NoModifier) << false;
}

void TestSearch::deleteAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, modifier);
    QFETCH(bool, deleted);
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 2);
    QTest::keyClick(m.ListBox1, Qt::Key_Delete, Qt::KeyboardModifiers(modifier));
    QVERIFY(Form4->isVisible());
    // While the question is open Form1 takes no input, so the selected contact cannot change
    // before the answer.
    QVERIFY(!ui::takesInput(Form1));
    QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Naozaj chcete zmazať vybraté meno?"));
    if (answer == "yes")
        QTest::mouseClick(Form4->ui->Button2, Qt::LeftButton);
    else if (answer == "enter")
        QVERIFY(pressKey(Form4, Qt::Key_Return));
    else if (answer == "no")
        QTest::mouseClick(Form4->ui->Button1, Qt::LeftButton);
    else if (answer == "esc")
        QVERIFY(pressKey(Form4, Qt::Key_Escape));
    else
        Form4->close();
    QVERIFY(!Form4->isVisible());
    QVERIFY(ui::takesInput(Form1));

    // Any refusal leaves the contact, its selection and the fields shown for it as they were.
    if (!deleted) {
        QCOMPARE(m.ListBox1->count(), 5);
        QCOMPARE(m.ListBox1->itemIndex(), 2);
        QCOMPARE(m.Label7->text(), QString("3"));
        QCOMPARE(m.Edit1->text(), QString::fromUtf8("Čierna Ulica"));
        return;
    }
    QCOMPARE(rows(m.ListBox1), (QStringList{QString::fromUtf8("Ján Vzorový"), QString::fromUtf8("Eva Vzorová"),
                                            QString::fromUtf8("anna mály"), QString::fromUtf8("Peter Novák")}));
    QCOMPARE(m.ListBox1->itemIndex(), -1);
    QCOMPARE(m.Label7->text(), QString("-"));
    QVERIFY(m.Edit1->text().isEmpty() && m.Edit5->text().isEmpty());
    const ContactStore& s = Form1->store;
    // All columns must move up together. With position 2 gone, the contact from position 3 takes
    // its place and brings along its address "Ulica 4, Mesto" and its poradcis "13", which is not
    // numbered anew.
    QCOMPARE(s.poradcisList.at(2), std::string_view("13"));
    QCOMPARE(s.adresaList.at(2), std::string_view("Ulica 4, Mesto"));
    // recordCount stays at 5 with four contacts left, so the number of contacts must be taken from
    // the lists.
    QCOMPARE(s.recordCount, 5);
    clickRow(m.ListBox1, 2);
    QCOMPARE(m.Label7->text(), QString("3"));
    QCOMPARE(m.Edit1->text(), QString::fromUtf8("anna mály"));
}

// Deletes down to an empty store and then saves by closing the window, which checks both the lists
// in memory and the file written from them.
void TestSearch::deletingTheLastContactsAndSaving()
{
    Program program("[ine]\r\npocet=2\r\n[0]\r\nmeno=A\r\nporadcis=5\r\n[1]\r\nmeno=B\r\nporadcis=6\r\n");
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 1);
    QTest::keyClick(m.ListBox1, Qt::Key_Delete);
    Form4->ui->Button2->click();
    QCOMPARE(rows(m.ListBox1), QStringList{"A"});
    QTest::keyClick(m.ListBox1, Qt::Key_Delete); // at once again: nothing is selected
    QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Najskôr označte meno, ktoré chcete vymazať!"));
    Form4->close();
    clickRow(m.ListBox1, 0);
    QTest::keyClick(m.ListBox1, Qt::Key_Delete);
    Form4->ui->Button2->click();
    QCOMPARE(m.ListBox1->count(), 0);
    // The database gives only meno and poradcis, yet all six columns must end up empty, because a
    // position stands for the same contact in each of them.
    for (const StringList* col : {&Form1->store.menoList, &Form1->store.adresaList, &Form1->store.tc1List,
                                  &Form1->store.tc2List, &Form1->store.mailList, &Form1->store.poradcisList})
        QCOMPARE(col->count(), 0);
    m.Hada1->trigger();
    m.ComboBox1->setCurrentIndex(0);
    m.Button4->click();
    QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Zoznam mien je prázdny!"));
    Form4->close();
    QVERIFY(Form1->close());
    // The old record sections stay, but pocet 0 stops loading before them.
    QCOMPARE(program.file(), QByteArray("[ine]\r\npocet=0\r\npagepos=1\r\n[0]\r\nmeno=A\r\nporadcis=5\r\n[1]\r\nmeno=B\r\nporadcis=6\r\n"));
}

// Deletes contacts while search results are held and checks that the results follow. Each deletion
// has to drop the rows of that contact and lower by one the positions of the hits behind it.
void TestSearch::resultsAfterADeletion()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    search(m, 1, "ULICA");
    m.PageControl1->setCurrentWidget(m.TabSheet1);
    // The second number counts in the list already shortened. Without row 1 the addresses are 1,
    // 3, 4 and 5, so row 3 is the contact with "Ulica 5"; the old positions 0, 2 and 3 become 0, 1
    // and 2.
    for (int victim : {1, 3}) { // the second contact, then the last one
        clickRow(m.ListBox1, victim);
        QTest::keyClick(m.ListBox1, Qt::Key_Delete);
        Form4->ui->Button2->click();
    }
    // Rows of deleted contacts are gone, and every other row still names its own contact.
    QCOMPARE(rows(m.ListBox2), (QStringList{"Ulica 1, Mesto", "Ulica 3, Mesto", "Ulica 4, Mesto"}));
    QCOMPARE(hits(), (QStringList{"0", "1", "2"}));
    m.Hada1->trigger();
    for (int r = 0; r < 3; ++r) {
        clickRow(m.ListBox2, r);
        // Every remaining contact is a hit, so result row and store position are the same number
        // here.
        QCOMPARE(m.Edit7->text(), cp1250::toUnicode(Form1->store.menoList.at(r)));
    }
    doubleClickRow(m.ListBox2, 2);
    QCOMPARE(m.Edit2->text(), QString("Ulica 4, Mesto"));
    QCOMPARE(m.Label7->text(), QString("3"));
}

void TestSearch::helpText()
{
    Program program;
    Ui::TForm1& m = program.main();
    QPlainTextEdit* memo = m.Memo1;
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->geometry(), QRect(16, 16, 577, 369));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(memo->toolTip(), QString::fromUtf8("Klikanite na Pomocníka a ťahavým pohybom myši nadol a nahor môžete posúvať stranu!"));
    QCOMPARE(m.Button3->geometry(), QRect(240, 400, 105, 25));
    QCOMPARE(m.Button3->text(), QString::fromUtf8("Riešenie problémov"));
    const QString before = memo->toPlainText();
    m.Oprograme2->trigger();
    QTest::keyClicks(memo, "typed");
    QCOMPARE(memo->toPlainText(), before);
    // Read only, but the keyboard selects as the mouse does.
    memo->setFocus();
    // A QPlainTextEdit that is merely set read only lets just the mouse select, so these keys need
    // keyboard selection switched on as well.
    QVERIFY(pressKey(Form1, Qt::Key_Down, Qt::ShiftModifier));
    QVERIFY(memo->textCursor().hasSelection());
    QVERIFY(pressKey(Form1, Qt::Key_A, Qt::ControlModifier));
    // Only the lengths are compared, because selectedText() puts a paragraph separator character
    // where the plain text has a line feed.
    QCOMPARE(memo->textCursor().selectedText().size(), before.size());
    // The text is compared as stored, without the line breaks that wrapping adds on the screen, so
    // the width of the memo does not matter.
    compareLines(before, {
        {0, "Víta Vás program Morvela!"}, {0, dashes50}, {0, ""},
        {0, "Program Morvela obsahuje 3 záložky: Morvela, Hladať a Pomocník."}, {0, ""},
        {5, "Morvela:   V tejto záložke si môžete prezerať už uložené položky nasledovným spôsobom:"},
        {24, "V zozname mien enterom alebo kliknutím vyberiete požadovanú položku a"},
        {24, "naľavo sa Vám pod názvom parametru zobrazí požadovaná vlastnosť"},
        {24, "prislúchajúca k danému parametru."}, {0, ""},
        {24, "napr.:   Meno a Priezvisko:"}, {36, nullptr}, {36, "Adresa:"}, {36, nullptr}, {36, "Tel.:"}, {37, nullptr},
        {37, "e-mail:"}, {37, nullptr}, {0, ""},
        {26, "Daľej v tejto záložke môžete položky do zoznamu pridávať [tlačidlo pridať], "},
        {26, "upravovať [tlačidlo upraviť/enter alebo dvoj-klik na požadovanú položku]."}, {0, ""},
        {5, "Hladať:   V tejto záložke môžete prehldávať zoznam mien podľa požadovaného parametra "},
        {20, "[Meno a Priezvisko, Adresa, tel. číslo, e-mail]."}, {0, ""}, {0, dashes50}, {0, ""},
        {3, "Ďakujem Vám za stiahnutie tohto prgramu."},
        {3, "Vaše dojmy, postrehy a tipy na zlepšenie tohto programu očakávam na nižšie uvedenej e-mailovej adrese."},
        {3, "Ak narazíte na nejakú chybu v programe prosím pošlite mi mailom podrobný popis problému."},
        {3, "Problém sa pokúsim odstrániť a potom Vám pošlem opravenú verziu. Taktiež ju zaktualizujem na webovej stránke "},
        {3, "www.example.org"}, {0, ""}, {80, "Kelvrin"}, {0, ""}, {0, dashes50}, {0, ""},
        {3, nullptr}, {15, nullptr}, {5, "morvela@example.org"}, {12, "kelvrin"}, {0, ""}, {7, ""},
    });
}

void TestSearch::troubleshootingText()
{
    Program program;
    QPlainTextEdit* memo = program.main().Memo2;
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->geometry(), QRect(16, 16, 577, 401));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(memo->toolTip().isEmpty());
    // These three lines occur in both sections of the text with the same indent of 105. The blank
    // that ends the first two belongs to the text and is compared too.
    const char* countLine1 = "očíslovaných sekcií s menami, číslo priradené ";
    const char* countLine2 = "záložke počet musí byť vždy o 1 väčšie ako je ";
    const char* countLine3 = "počet očíslovaných sekcií.";
    compareLines(memo->toPlainText(), {
        {0, "Riešenie problémov!"}, {0, dashes47}, {0, ""}, {0, ""},
        {0, "Pri spustení programu sa Vám nenačíta v zozname mien žiadne meno:"}, {0, dashes47},
        {2, "Možné príčiny:  -  Doposiaľ Ste nevytvorili žiaden zoznam mien."},
        {27, "-  V súbore \"databaza.ini\" sekcia [ine] :pocet ->   čislo priradené tejto záložke nesúhlasí s počtom "},
        {105, countLine1}, {105, countLine2}, {105, countLine3}, {0, dashes47}, {0, ""}, {0, ""},
        {0, "Pri spustení programu sa Vám načíta v zozname mien len časť zoznamu:"}, {0, dashes47},
        {2, "Možné príčina:  -  V súbore \"databaza.ini\" sekcia [ine] :pocet ->   cislo priradené tejto záložke nesúhlasí s počtom "},
        {105, countLine1}, {105, countLine2}, {105, countLine3}, {0, ""}, {0, ""}, {0, dashes47}, {0, ""},
        {0, "V niektorých prípadoch môže pomôcť reštartovanie programu."}, {0, dashes47}, {0, ""}, {0, ""},
        {0, "Ak sa vyskytnú nejaké mnou nepredpokladané problémy, napíšte mi, prosím mail na "},
        {0, "morvela@example.org s podrobným popisom problému. Problém sa pokúsim odstrániť a "},
        {0, "pošlem Vám vylepšenú verziu Morvela. Taktiež túto verziu zaktualizujem na webovej stránke"},
        {0, "www.example.org"}, {0, ""}, {0, "Vopred Vám Ďakujem "}, {0, ""}, {96, "Kelvrin"}, {96, ""},
    });
}

MORVELA_GUI_TEST(TestSearch)
#include "test_search.moc"
