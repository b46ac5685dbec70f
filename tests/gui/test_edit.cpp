// Adding and editing contacts through the add/edit dialog, and choosing one in the picker.
#include "Program.h"

#include "CodePage.h"

#include <limits>

namespace {

// Reads the dialog's fields in the order contact() uses for the store, so that the two lists can
// be compared directly.
QStringList dialogFields()
{
    Ui::TForm2& d = *Form2->ui;
    return {d.Edit1->text(), d.Edit2->text(), d.Edit3->text(), d.Edit4->text(), d.Edit5->text()};
}

// The store keeps each contact as code page 1250 texts spread over parallel lists, so position p
// is read from five of them and decoded. p has to be a position that exists in the store.
QStringList contact(int p)
{
    const ContactStore& s = Form1->store;
    return {cp1250::toUnicode(s.menoList.at(p)), cp1250::toUnicode(s.adresaList.at(p)), cp1250::toUnicode(s.tc1List.at(p)),
            cp1250::toUnicode(s.tc2List.at(p)), cp1250::toUnicode(s.mailList.at(p))};
}

// Replaces what the dialog's fields hold. Each is cleared first, so an empty text leaves its field
// empty. The key events are sent straight to the field, whichever one has the focus. texts needs
// at least five entries, because the loop reads positions 0 to 4.
void type(const QStringList& texts)
{
    Ui::TForm2& d = *Form2->ui;
    QLineEdit* edits[] = {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5};
    for (int i = 0; i < 5; ++i) {
        edits[i]->clear();
        for (QChar c : texts[i]) // key by key, accented letters too
            QTest::sendKeyEvent(QTest::Click, edits[i], Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// Each test constructs a Program before it touches the forms; its argument gives the contacts to
// start with. Qt Test calls a slot ending in _data before the slot of the same name, and then runs
// that slot once for each row of the table.
class TestEdit : public QObject {
    Q_OBJECT
private slots:
    void dialogWindows();
    void triggers_data();
    void triggers();
    void flagsEventByEvent();
    void okWhileAdding();
    void okWhileEditingTheSelectedContact();
    void okWhileEditingAPickedContact();
    void cancelEscAndCloseBoxStoreNothing_data();
    void cancelEscAndCloseBoxStoreNothing();
    void reactivationRefillsOrEmptiesTheFields();
    void comingBackFromAnotherApplicationChangesNothing_data();
    void comingBackFromAnotherApplicationChangesNothing();
    void disabledMainWindowCanNeitherCloseNorActivate_data();
    void disabledMainWindowCanNeitherCloseNorActivate();
    void pickerGestures_data();
    void pickerGestures();
    void pickerPreviewAndClear();
    void pickerOkWithoutAPickShowsANotice();
    void pickerCancelAfterAPickLeadsStraightToTheDialog();
    void pickerOrdinalByButtonAndByMenu();
    void pickerKeys_data();
    void pickerKeys();
    void mainWindowTakesNoInputWhileADialogIsOpen();
    void textsAreStoredAsTheCodePageCan();
    void longTextsSurviveShowingAndEditing();
    void workedExampleEndToEnd();
};

// The add/edit dialog stays on top of other windows and the picker does not, which is why the same
// flag is checked with opposite results.
void TestEdit::dialogWindows()
{
    Program program;
    QCOMPARE(Form2->windowTitle(), QString::fromUtf8("Pridanie/Úprava"));
    QCOMPARE(Form2->size(), QSize(266, 233));
    QVERIFY(Form2->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(Form2->windowFlags() & Qt::WindowMaximizeButtonHint));
    Ui::TForm2& d = *Form2->ui;
    QLineEdit* edits[] = {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5};
    for (int i = 0; i < 5; ++i) {
        // The fields stand 32 pixels apart: the first has its top at 24, the last at 24 + 32 * 4 =
        // 152.
        QCOMPARE(edits[i]->geometry(), QRect(128, 24 + 32 * i, 121, 21));
        QCOMPARE(edits[i]->maxLength(), std::numeric_limits<int>::max()); // no limit of Qt's either
    }
    QCOMPARE(d.Button1->geometry(), QRect(136, 192, 75, 25));
    QCOMPARE(d.Button2->geometry(), QRect(56, 192, 75, 25));
    // Enter in a field counts as OK through the default button, which okWhileAdding depends on.
    QVERIFY(d.Button1->isDefault());
    QCOMPARE(d.Button2->text(), QString::fromUtf8("Zrušiť"));
    QCOMPARE(d.Label3->text(), QString::fromUtf8("Tel. - pevná linka"));

    QCOMPARE(Form3->windowTitle(), QString::fromUtf8("Pridanie/Úprava"));
    QCOMPARE(Form3->size(), QSize(317, 548));
    QVERIFY(!(Form3->windowFlags() & Qt::WindowStaysOnTopHint));
    Ui::TForm3& p = *Form3->ui;
    QCOMPARE(p.ListBox1->geometry(), QRect(16, 40, 281, 409));
    QCOMPARE(p.Label1->text(), QString::fromUtf8("Vyberte meno, ktoré chcete upraviť:"));
    QCOMPARE(p.Label3->text(), QString("-"));
    QCOMPARE(p.Button1->geometry(), QRect(168, 504, 75, 25));
    QCOMPARE(p.Button2->geometry(), QRect(72, 504, 75, 25));
    QVERIFY(p.Button1->isDefault());
}

// Seven triggers, each with and without a selection, and the double-click make 15 rows. A trigger
// for adding expects the same dialog either way; one for editing expects the picker when nothing
// is selected.
void TestEdit::triggers_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("opens"); // "Pridaj", "Uprav" or "picker"
    for (bool sel : {false, true}) {
        const char* s = sel ? " with a selection" : " without a selection";
        QTest::addRow("button Pridať%s", s) << "Button1" << sel << "Pridaj";
        QTest::addRow("menu Pridať%s", s) << "Prida1" << sel << "Pridaj";
        QTest::addRow("Ctrl+N%s", s) << "Ctrl+N" << sel << "Pridaj";
        QTest::addRow("button Upraviť%s", s) << "Button2" << sel << (sel ? "Uprav" : "picker");
        QTest::addRow("menu Upraviť%s", s) << "Upravi1" << sel << (sel ? "Uprav" : "picker");
        QTest::addRow("Ctrl+U%s", s) << "Ctrl+U" << sel << (sel ? "Uprav" : "picker");
        QTest::addRow("Enter in the list%s", s) << "Enter" << sel << (sel ? "Uprav" : "picker");
    }
    // The double-click selects its row itself. It therefore leads to the dialog although the row
    // says that nothing was selected beforehand.
    QTest::newRow("double-click on a name") << "dblclick" << false << "Uprav";
}

void TestEdit::triggers()
{
    QFETCH(QString, trigger);
    QFETCH(bool, selected);
    QFETCH(QString, opens);
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    if (selected)
        clickRow(m.ListBox1, 2);

    // The table holds the button's object name, so a new button row needs a name that exists on
    // the first page as well as a place in this condition.
    if (trigger == "Button1" || trigger == "Button2")
        QTest::mouseClick(m.TabSheet1->findChild<QPushButton*>(trigger), Qt::LeftButton);
    else if (trigger == "Prida1")
        m.Prida1->trigger();
    else if (trigger == "Upravi1")
        m.Upravi1->trigger();
    else if (trigger == "Ctrl+N")
        QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    else if (trigger == "Ctrl+U")
        QTest::keyClick(Form1, Qt::Key_U, Qt::ControlModifier);
    else if (trigger == "Enter")
        QTest::keyClick(m.ListBox1, Qt::Key_Return, Qt::ShiftModifier); // any shift state
    else
        doubleClickRow(m.ListBox1, 2);

    QVERIFY(!ui::takesInput(Form1));
    // Without a selection the picker comes first: it lists the contacts with none marked, and the
    // dialog stays hidden until a name is confirmed. The checks below this block concern the
    // dialog, hence the return.
    if (opens == "picker") {
        QVERIFY(Form3->isVisible());
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Form3->ui->ListBox1->count(), 5);
        QCOMPARE(Form3->ui->ListBox1->itemIndex(), -1);
        QCOMPARE(Form1->addMode, std::uint8_t(0));
        return;
    }
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form3->isVisible());
    // The expected value doubles as the caption of the dialog's OK button, which is how adding and
    // editing are told apart on screen.
    QCOMPARE(Form2->ui->Button1->text(), opens);
    QCOMPARE(Form2->ui->Button1->accessibleName(), opens);
    if (opens == "Pridaj") {
        QCOMPARE(Form1->addMode, std::uint8_t(1));
        QCOMPARE(dialogFields(), QStringList(5, QString()));
        // Adding drops the selection of the main list and empties the preview. In the rows with a
        // selection, row 2 was marked until the trigger.
        QCOMPARE(m.ListBox1->itemIndex(), -1);
        QCOMPARE(m.Label7->text(), QString("-"));
        QVERIFY(m.Edit1->text().isEmpty());
    } else {
        QCOMPARE(Form1->addMode, std::uint8_t(0));
        // Both the earlier click and the double-click use row 2, so every way of editing directly
        // must end at this position.
        QCOMPARE(Form2->editIndex, 2);
        QCOMPARE(dialogFields(), contact(2));
    }
}

// Follows addMode, editFromPicker and editIndex through one long session. No step starts afresh:
// each expectation includes what earlier steps left behind, so inserting or moving a step changes
// the values after it.
void TestEdit::flagsEventByEvent()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    // Called anew for each check, as the values change between the steps. The order in the list is
    // addMode, editFromPicker, editIndex.
    auto flags = [] { return QList<int>{Form1->addMode, Form2->editFromPicker, Form2->editIndex}; };
    QCOMPARE(flags(), (QList<int>{0, 0, 0}));

    m.Button1->click(); // start adding
    QCOMPARE(flags(), (QList<int>{1, 0, 0}));
    Form2->ui->Button2->click(); // cancel: adding stays marked
    QCOMPARE(flags(), (QList<int>{1, 0, 0}));
    // Starting to edit clears the addMode that the cancelled adding left at 1, already when the
    // picker opens and before any name is picked.
    m.Button2->click(); // edit with no selection: the picker
    QCOMPARE(flags(), (QList<int>{0, 0, 0}));
    clickRow(Form3->ui->ListBox1, 3);
    Form3->ui->Button1->click(); // picker OK with 3
    QCOMPARE(flags(), (QList<int>{0, 1, 3}));
    QCOMPARE(dialogFields(), contact(3));
    // OK while editing resets neither editFromPicker nor editIndex, so both reach the next edit
    // with their old values.
    Form2->ui->Button1->click(); // OK while editing
    QCOMPARE(flags(), (QList<int>{0, 1, 3}));
    clickRow(m.ListBox1, 1);
    m.Button2->click(); // edit with selection 1: editFromPicker still 1, so filled from position 1
    QCOMPARE(flags(), (QList<int>{0, 1, 1}));
    QCOMPARE(dialogFields(), contact(1));
    // The close box leaves editFromPicker at 1, whereas Esc a few lines further down sets it back
    // to 0. The two ways out look alike to the user but not in the flags.
    Form2->close(); // close box
    QCOMPARE(flags(), (QList<int>{0, 1, 1}));
    m.Button2->click(); // still selected: the dialog again
    QTest::keyClick(Form2->ui->Edit3, Qt::Key_Escape); // Esc: cancel
    QCOMPARE(flags(), (QList<int>{0, 0, 1}));
    // Adding does not touch editIndex: it keeps the 1 of the last edit, and is no sign of which
    // contact is meant while addMode is 1.
    m.Prida1->trigger();
    QCOMPARE(flags(), (QList<int>{1, 0, 1}));
    Form2->ui->Button1->click(); // OK while adding
    QCOMPARE(flags(), (QList<int>{0, 0, 1}));
}

// Adds two contacts in a row, the first with all fields left empty. The empty one is stored as
// well and gets an empty row in the list, so the typed one lands at position 6 and not at 5.
void TestEdit::okWhileAdding()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    for (int i = 0; i < 2; ++i) {
        m.Button1->click();
        if (i == 1)
            type({"Nový", "", "", "", "nový@example.org"});
        QTest::keyClick(Form2->ui->Edit2, Qt::Key_Return); // Enter in a field is OK
        QVERIFY(!Form2->isVisible());
        QVERIFY(ui::takesInput(Form1));
    }
    QCOMPARE(m.ListBox1->count(), 7);
    QCOMPARE(rows(m.ListBox1).mid(5), (QStringList{"", QString::fromUtf8("Nový")}));
    QCOMPARE(contact(5), QStringList(5, QString()));
    QCOMPARE(contact(6), (QStringList{QString::fromUtf8("Nový"), "", "", "", QString::fromUtf8("nový@example.org")}));
    // Both get the record count of the file as their sequence-number text, which adding keeps.
    QCOMPARE(Form1->store.poradcisList.at(5), std::string_view("5"));
    QCOMPARE(Form1->store.poradcisList.at(6), std::string_view("5"));
    // recordCount is not raised by adding. That is why the second new contact has "5" as its text
    // too, and not "6".
    QCOMPARE(Form1->store.recordCount, 5);
    QCOMPARE(m.ListBox1->itemIndex(), -1); // the new name is not selected
}

void TestEdit::okWhileEditingTheSelectedContact()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 1);
    m.Button2->click();
    type({"Eva Nová", "Nová 7", "1", "2", "eva@example.org"});
    Form2->ui->Button1->click();
    QCOMPARE(contact(1), (QStringList{QString::fromUtf8("Eva Nová"), QString::fromUtf8("Nová 7"), "1", "2", "eva@example.org"}));
    QCOMPARE(rows(m.ListBox1)[1], QString::fromUtf8("Eva Nová"));
    QCOMPARE(m.ListBox1->count(), 5);
    // The sequence-number text is independent of the position: position 1 has "11" after the edit,
    // since the dialog's five texts do not include it.
    QCOMPARE(Form1->store.poradcisList.at(1), std::string_view("11"));
    // OK drops the selection and empties the preview, even though the edited contact is still in
    // its place. Cancelling keeps both, as cancelEscAndCloseBoxStoreNothing checks.
    QCOMPARE(m.ListBox1->itemIndex(), -1);
    QCOMPARE(m.Label7->text(), QString("-"));
    QVERIFY(m.Edit1->text().isEmpty() && m.Edit5->text().isEmpty());
    QVERIFY(ui::takesInput(Form1));
}

// Takes the way through the picker, where the main list has no selection when editing starts. The
// result still has to replace position 4 in the store and in the main list, and add no row.
void TestEdit::okWhileEditingAPickedContact()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Upravi1->trigger();
    doubleClickRow(Form3->ui->ListBox1, 4); // a double-click is OK
    QVERIFY(!Form3->isVisible());
    QVERIFY(Form2->isVisible());
    // The dialog has taken the picker's place. The main window must not get its input back at that
    // handover, only when the last of the two closes.
    QVERIFY(!ui::takesInput(Form1));
    QCOMPARE(Form2->ui->Button1->text(), QString("Uprav"));
    QCOMPARE(dialogFields(), contact(4));
    type({"Peter", "", "", "", ""});
    Form2->ui->Button1->click();
    QCOMPARE(contact(4), (QStringList{"Peter", "", "", "", ""}));
    QCOMPARE(rows(m.ListBox1)[4], QString("Peter"));
    QCOMPARE(m.ListBox1->count(), 5);
    QCOMPARE(m.Label7->text(), QString("-"));
    QCOMPARE(m.ListBox1->itemIndex(), -1);
}

void TestEdit::cancelEscAndCloseBoxStoreNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Zrušiť") << "cancel";
    QTest::newRow("Esc in a field") << "esc field";
    QTest::newRow("Esc on OK") << "esc button";
    QTest::newRow("close box") << "close";
}

// All five fields are overwritten before leaving, so a way out that stored even one of them would
// show in the comparison with the texts taken beforehand.
void TestEdit::cancelEscAndCloseBoxStoreNothing()
{
    QFETCH(QString, how);
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 1);
    const QStringList before = contact(1);
    m.Button2->click();
    type({"x", "x", "x", "x", "x"});
    if (how == "cancel")
        QTest::mouseClick(Form2->ui->Button2, Qt::LeftButton);
    else if (how == "esc field")
        QTest::keyClick(Form2->ui->Edit4, Qt::Key_Escape);
    else if (how == "esc button")
        QTest::keyClick(Form2->ui->Button1, Qt::Key_Escape);
    else
        Form2->close();
    QVERIFY(!Form2->isVisible());
    QVERIFY(ui::takesInput(Form1));
    QCOMPARE(contact(1), before);
    // The selection and its preview outlast the cancelled edit. The label counts from 1, so
    // position 1 reads "2".
    QCOMPARE(m.ListBox1->itemIndex(), 1);
    QCOMPARE(m.Edit1->text(), before[0]);
    QCOMPARE(m.Label7->text(), QString("2"));
}

// Passes false to focusAwayAndBack, and the dialog then fills its fields again. With true, as in
// comingBackFromAnotherApplicationChangesNothing, the same round trip must leave typed texts
// alone.
void TestEdit::reactivationRefillsOrEmptiesTheFields()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 2);
    m.Button2->click();
    QCOMPARE(dialogFields(), contact(2));
    QVERIFY(focusAwayAndBack(Form2, false));
    QCOMPARE(dialogFields(), QStringList(5, QString())); // editFromPicker is 0: emptied
    Form2->ui->Button2->click();

    // Cancelling kept row 2 selected. Without clearing it, the next click would open the dialog
    // directly instead of the picker, and editFromPicker would stay 0.
    m.ListBox1->setItemIndex(-1);
    m.Button2->click();
    clickRow(Form3->ui->ListBox1, 3);
    Form3->ui->Button1->click();
    // Typed only to be lost: with the fields untouched, a refill from the store could not be told
    // from no refill at all.
    type({"typed", "", "", "", ""});
    QVERIFY(focusAwayAndBack(Form2, false));
    QCOMPARE(dialogFields(), contact(3)); // refilled from the store
}

namespace {

// Opens the dialog or the picker as the user does and puts in what the user would have there:
// typed texts, or a pick of contact 3.
void openAndFill(const QString& dialog)
{
    Ui::TForm1& m = *Form1->ui;
    if (dialog == "add") {
        m.Button1->click();
        type({"typed", "a", "b", "c", "d"});
    } else if (dialog == "edit") {
        clickRow(m.ListBox1, 2);
        m.Button2->click();
        type({"typed", "a", "b", "c", "d"});
    } else if (dialog == "picked") {
        // Nothing has been selected in the main list yet, so this button opens the picker. Calling
        // the function after a selection would lead to the dialog instead.
        m.Button2->click();
        clickRow(Form3->ui->ListBox1, 3);
        Form3->ui->Button1->click();
        type({"typed", "a", "b", "c", "d"});
    } else {
        m.Button2->click();
        clickRow(Form3->ui->ListBox1, 3);
    }
}

// A picked contact is already in the dialog by the time openAndFill returns, so only "picker"
// means Form3. The casts give both branches of the conditional one pointer type.
QWidget* openWindow(const QString& dialog)
{
    return dialog == "picker" ? static_cast<QWidget*>(Form3) : static_cast<QWidget*>(Form2);
}

// What the user put in is still there, and OK stores it.
void checkFilledAndOk(const QString& dialog)
{
    // OK in the picker stores nothing but opens the dialog with contact 3, and that dialog is
    // still open on return. In the other cases OK has closed it.
    if (dialog == "picker") {
        QCOMPARE(Form3->ui->ListBox1->itemIndex(), 3);
        Form3->ui->Button1->click();
        QCOMPARE(dialogFields(), contact(3));
        return;
    }
    QCOMPARE(dialogFields(), (QStringList{"typed", "a", "b", "c", "d"}));
    Form2->ui->Button1->click();
    // Assumes that the program started with five contacts: an added one lands behind them at 5,
    // while the edited and the picked one keep the positions 2 and 3 that openAndFill clicked.
    const int p = dialog == "add" ? 5 : dialog == "edit" ? 2 : 3;
    QCOMPARE(contact(p), (QStringList{"typed", "a", "b", "c", "d"}));
}

} // namespace

void TestEdit::comingBackFromAnotherApplicationChangesNothing_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char* d : {"add", "edit", "picked", "picker"})
        QTest::newRow(d) << QString(d);
}

void TestEdit::comingBackFromAnotherApplicationChangesNothing()
{
    QFETCH(QString, dialog);
    Program program(fiveContacts());
    openAndFill(dialog);
    QVERIFY(focusAwayAndBack(openWindow(dialog), true));
    // The second round trip catches anything that protects the input just once and is used up by
    // the first return.
    QVERIFY(focusAwayAndBack(openWindow(dialog), true));
    checkFilledAndOk(dialog);
}

void TestEdit::disabledMainWindowCanNeitherCloseNorActivate_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char* d : {"add", "edit", "picked", "picker"})
        QTest::newRow(d) << QString(d);
}

void TestEdit::disabledMainWindowCanNeitherCloseNorActivate()
{
    QFETCH(QString, dialog);
    Program program(fiveContacts());
    const QByteArray before = program.file();
    openAndFill(dialog);
    QWidget* open = openWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(open));

    Form1->windowHandle()->close(); // the close box, as the window system reports it
    QVERIFY(Form1->isVisible());
    QVERIFY(open->isVisible());
    // Closing the main window normally saves, so an unchanged file shows that the attempt was
    // turned down before it got that far.
    QCOMPARE(program.file(), before);

    Form1->activateWindow(); // a click on the main window asks the window system for it
    // The expected outcome is that nothing changes, so there is no event to wait for. The pause
    // only gives a wrong activation the time to arrive.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), open);
    open->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(open));
    checkFilledAndOk(dialog);
    // Applies to the picker case, where checkFilledAndOk leaves the dialog open. The main window
    // would otherwise still be without input in the next check.
    if (Form2->isVisible())
        Form2->ui->Button2->click();
    QVERIFY(ui::takesInput(Form1));

    // The end of the session still closes the program, and saves.
    Form1->ui->UmiestnenieNzvovstrnHore2->trigger();
    // Puts a dialog up again, so that endSession is tried in the very state in which the close box
    // was refused above.
    Form1->ui->Button1->click();
    Form1->endSession();
    QVERIFY(!Form1->isVisible());
    QVERIFY(program.file().contains("pagepos=0"));
}

// The table comes from gestures(), which pairs each gesture with the row it should end on. That
// row has to be one of the five contacts, because the test looks its texts up in the store.
void TestEdit::pickerGestures_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("selected");
    for (const auto& [gesture, selected] : gestures())
        QTest::newRow(qPrintable(gesture)) << gesture << selected;
}

// OK opens the contact that the preview shows, whatever the user did to the picker's list.
void TestEdit::pickerGestures()
{
    QFETCH(QString, gesture);
    QFETCH(int, selected);
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Button2->click();
    // Gives gestures that move relative to the current row a fixed starting point.
    clickRow(Form3->ui->ListBox1, 1);
    perform(Form3->ui->ListBox1, gesture);
    QCOMPARE(Form3->ui->ListBox1->itemIndex(), selected);
    // The preview of a pick appears in the main window's fields, while the picker itself shows
    // just the number, counted from 1.
    QCOMPARE(m.Edit1->text(), contact(selected)[0]);
    QCOMPARE(Form3->ui->Label3->text(), QString::number(selected + 1));
    Form3->ui->Button1->click();
    QCOMPARE(dialogFields(), contact(selected));
}

void TestEdit::pickerPreviewAndClear()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Button2->click();
    clickRow(Form3->ui->ListBox1, 2);
    QCOMPARE(Form3->ui->Label3->text(), QString("3"));
    QCOMPARE(m.Label7->text(), QString("3"));
    // A pick is passed on to the main list as a real selection, not only as preview texts.
    // Clearing it in the picker therefore has to clear it there too.
    QCOMPARE(m.ListBox1->itemIndex(), 2);
    QCOMPARE((QStringList{m.Edit1->text(), m.Edit2->text(), m.Edit3->text(), m.Edit4->text(), m.Edit5->text()}), contact(2));

    // The list covers x from 16 to 296 and starts at y = 40, so (300, 20) lies to the right of it
    // and above it.
    QTest::mouseClick(Form3, Qt::LeftButton, {}, QPoint(300, 20)); // bare window area
    QCOMPARE(Form3->ui->Label3->text(), QString("-"));
    QCOMPARE(Form3->ui->ListBox1->itemIndex(), -1);
    QCOMPARE(m.ListBox1->itemIndex(), -1);
    QCOMPARE(m.Label7->text(), QString("-"));
    QCOMPARE(m.Label11->text(), QString("-"));
    QVERIFY(m.Edit1->text().isEmpty());

    QTest::mouseClick(Form3->ui->Label1, Qt::LeftButton); // a label is not the bare window
    clickRow(Form3->ui->ListBox1, 0);
    // If the label let its click through to the window, the pick of row 0 would be cleared and the
    // number would be back at "-".
    QTest::mouseClick(Form3->ui->Label2, Qt::LeftButton);
    QCOMPARE(Form3->ui->Label3->text(), QString("1"));
}

void TestEdit::pickerOkWithoutAPickShowsANotice()
{
    Program program; // no contacts: the list is empty
    Form1->ui->Button2->click();
    QCOMPARE(Form3->ui->ListBox1->count(), 0);
    Form3->ui->Button1->click();
    QVERIFY(Form4->isVisible());
    QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Najskôr označte meno, ktoré chcete upraviť!!!"));
    QVERIFY(Form4->ui->Button3->isVisible());
    QVERIFY(Form3->isVisible());
    // The notice does not disable the picker beneath it, unlike the main window, which takes no
    // input for as long as either is open.
    QVERIFY(Form3->isEnabled());
    QVERIFY(pressKey(Form4, Qt::Key_Return));
    QVERIFY(!Form4->isVisible());
    QVERIFY(Form3->isVisible());
    // The main window stays disabled until the picker itself is closed.
    QVERIFY(!ui::takesInput(Form1));
    // The list has no rows, so this hits its empty area. A double-click counts as OK even there
    // and brings up the same notice.
    QTest::mouseDClick(Form3->ui->ListBox1->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(Form4->isVisible());
    Form4->close();
    // The picker is the active window again, so its keys work: Esc closes it.
    QVERIFY(pressKey(Form3, Qt::Key_Escape));
    QVERIFY(!Form3->isVisible());
    QVERIFY(ui::takesInput(Form1));
    QVERIFY(!Form2->isVisible());
}

// Cancelling the picker does not take back the selection it made in the main list. The next edit
// therefore finds a selection and skips the picker.
void TestEdit::pickerCancelAfterAPickLeadsStraightToTheDialog()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Button2->click();
    clickRow(Form3->ui->ListBox1, 1);
    QTest::mouseClick(Form3->ui->Button2, Qt::LeftButton);
    QVERIFY(!Form3->isVisible());
    QVERIFY(ui::takesInput(Form1));
    QCOMPARE(m.ListBox1->itemIndex(), 1);
    QCOMPARE(m.Edit1->text(), contact(1)[0]);
    m.Button2->click();
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form3->isVisible());
    QCOMPARE(dialogFields(), contact(1));
    type({"Replaced", "", "", "", ""});
    // This is the Enter key of the numeric keypad, which Qt reports apart from Return; both have
    // to work as OK.
    QTest::keyClick(Form2->ui->Edit1, Qt::Key_Enter);
    QCOMPARE(m.ListBox1->count(), 5);
    QCOMPARE(contact(1)[0], QString("Replaced"));
}

// Opens the picker twice after a pick of row 3. The selection of the main list is cleared before
// each reopening, since the picker would not appear otherwise.
void TestEdit::pickerOrdinalByButtonAndByMenu()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Upravi1->trigger();
    clickRow(Form3->ui->ListBox1, 3);
    Form3->ui->Button2->click();
    m.ListBox1->setItemIndex(-1);
    m.Upravi1->trigger();
    QCOMPARE(Form3->ui->Label3->text(), QString("4")); // the menu leaves it
    QCOMPARE(Form3->ui->ListBox1->itemIndex(), -1);
    Form3->ui->Button2->click();
    m.ListBox1->setItemIndex(-1);
    m.Button2->click();
    QCOMPARE(Form3->ui->Label3->text(), QString("-")); // the button resets it
}

void TestEdit::pickerKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opensDialog");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc is Zrušiť") << int(Qt::Key_Escape) << false;
}

void TestEdit::pickerKeys()
{
    QFETCH(int, key);
    QFETCH(bool, opensDialog);
    Program program(fiveContacts());
    Form1->ui->Button2->click();
    clickRow(Form3->ui->ListBox1, 2);
    // Sent to the list and not to a button, because the list is what has the focus after a pick.
    QTest::keyClick(Form3->ui->ListBox1, static_cast<Qt::Key>(key));
    QVERIFY(!Form3->isVisible());
    QCOMPARE(Form2->isVisible(), opensDialog);
    // With Enter the dialog follows and keeps the main window without input; with Esc nothing is
    // left open and the input comes back.
    QCOMPARE(ui::takesInput(Form1), !opensDialog);
    if (opensDialog)
        QCOMPARE(dialogFields(), contact(2));
}

void TestEdit::mainWindowTakesNoInputWhileADialogIsOpen()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 0);
    m.Button2->click();
    QVERIFY(!ui::takesInput(Form1));
    QTest::mouseClick(m.Button1, Qt::LeftButton);
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(m.ListBox1, Qt::Key_Delete);
    clickRow(m.ListBox1, 3);
    // Each attempt above would leave a trace: adding would change the caption to "Pridaj" and set
    // addMode to 1, Delete would bring up Form4, and the click would move the selection from row 0
    // to row 3.
    QCOMPARE(Form2->ui->Button1->text(), QString("Uprav"));
    QCOMPARE(Form1->addMode, std::uint8_t(0));
    QVERIFY(!Form4->isVisible());
    QCOMPARE(m.ListBox1->itemIndex(), 0);
    Form2->close();
    QVERIFY(ui::takesInput(Form1));
}

void TestEdit::textsAreStoredAsTheCodePageCan()
{
    Program program;
    Form1->ui->Button1->click();
    type({QString::fromUtf8("Ľudo → Ďuro"), "  blanks kept  ", "", "", ""});
    Form2->ui->Edit3->setText("line\nbreak"); // as pasted
    Form2->ui->Button1->click();
    // In code page 1250 the two accented capitals are the bytes BC and CF. The arrow has no place
    // in it and is stored as a question mark.
    QCOMPARE(Form1->store.menoList.at(0), std::string_view("\xBC" "udo ? \xCF" "uro"));
    QCOMPARE(Form1->store.adresaList.at(0), std::string_view("  blanks kept  "));
    // The line break becomes a blank when the text is stored. Kept as it was, it would split the
    // entry over two lines of the file.
    QCOMPARE(Form1->store.tc1List.at(0), std::string_view("line break"));
    Form1->close();
    // Only the text with blanks at its ends is written in quotes here, which keeps them from being
    // lost when the file is read.
    QVERIFY(program.file().contains("meno=\xBC" "udo ? \xCF" "uro\r\nadresa=\"  blanks kept  \"\r\ntc1=line break\r\n"));
}

void TestEdit::longTextsSurviveShowingAndEditing()
{
    // Longer than the 32767 characters a QLineEdit accepts by default, so this fails if a field is
    // left without the raised limit that dialogWindows checks.
    const QByteArray longName(40000, 'n');
    Program program("[0]\r\nmeno=" + longName + "\r\n");
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 0);
    QCOMPARE(m.Edit1->text().size(), qsizetype(40000));
    m.Button2->click();
    QCOMPARE(Form2->ui->Edit1->text().size(), qsizetype(40000));
    // OK writes back whatever the field holds, even with nothing typed. A field that cut the text
    // short would shorten the stored name here.
    Form2->ui->Button1->click();
    QCOMPARE(Form1->store.menoList.at(0).size(), std::size_t(40000));
}

// Adds two people to an empty program with the mouse and keys, closes it and compares the entire
// file with the stored example. Any change to the order of entries, the quoting or the line ends
// of the file shows up here.
void TestEdit::workedExampleEndToEnd()
{
    Program program;
    const QList<QStringList> people = {
        {QString::fromUtf8("Ján Vzorový"), QString::fromUtf8("Hlavná 1, Mesto"), "000 111", "0900 000 000", ""},
        {QString::fromUtf8("Eva Vzorová"), QString::fromUtf8("Dlhá 2, Mesto"), "000 222", "0911 000 000", ""},
    };
    for (const QStringList& person : people) {
        QTest::mouseClick(Form1->ui->Button1, Qt::LeftButton);
        type(person);
        QTest::mouseClick(Form2->ui->Button1, Qt::LeftButton);
    }
    // The file is written on closing, so it has to be read after this line. The check also makes
    // sure that the window agreed to close.
    QVERIFY(Form1->close());
    QCOMPARE(program.file(), WorkingDir::read(QString(MORVELA_TEST_DATA) + "/worked_example.ini"));
}

MORVELA_GUI_TEST(TestEdit)
#include "test_edit.moc"
