// The contact page: showing, clearing and copying a contact; and the message box's two set-ups.
#include "Program.h"

#include <QClipboard>
#include <QMenu>
#include <QScrollBar>

namespace {

// Leaves a selection in both lists. "VZOROV" is found in two of the names from fiveContacts(),
// "Ján Vzorový" and "Eva Vzorová", so the results have two rows and result row 1 is contact 1.
void selectAndSearch(Ui::TForm1& m)
{
    clickRow(m.ListBox1, 1);
    m.ComboBox1->setCurrentIndex(0);
    m.Edit6->setText("VZOROV");
    m.Button4->click();
    clickRow(m.ListBox2, 1);
}

QStringList details(Ui::TForm1& m)
{
    return {m.Edit1->text(), m.Edit2->text(), m.Edit3->text(), m.Edit4->text(), m.Edit5->text()};
}

} // namespace

// Each test builds its own Program, whose destructor destroys the forms, so no selection or search
// is carried from one test to the next. Qt Test calls a slot ending in _data first to fill a
// table, then runs the slot of the same name once for each row, with QFETCH reading the columns.
class TestContactPage : public QObject {
    Q_OBJECT
private slots:
    void layoutOfThePage_data();
    void layoutOfThePage();
    void tabOrderAndHints();
    void selectingShowsTheContact();
    void noGestureChangesTheSelectionBehindTheDetails_data();
    void noGestureChangesTheSelectionBehindTheDetails();
    void clickOnAPageKeepsTheFocus();
    void aVeryLongNameIsShownByItsStartAndKeptWhole();
    void aLongListScrollsByRowsOfOneHeight();
    void missingKeyShowsUndefined();
    void showingWithoutSelectionIsAnError();
    void pressesThatClear_data();
    void pressesThatClear();
    void focusNeverStaysInADetailField();
    void copyToClipboard_data();
    void copyToClipboard();
    void messageBoxSetUps_data();
    void messageBoxSetUps();
    void messageBoxClosing_data();
    void messageBoxClosing();
    void everyControlHasAnAccessibleName();
};

void TestContactPage::layoutOfThePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("ListBox1") << "ListBox1" << QRect(16, 40, 265, 377) << "";
    // The fields stand 56 pixels apart: Edit3 has its top at 48 + 56 * 2 = 160.
    for (int i = 1; i <= 5; ++i)
        QTest::newRow(qPrintable(QString("Edit%1").arg(i))) << QString("Edit%1").arg(i) << QRect(320, 48 + 56 * (i - 1), 121, 21) << "";
    QTest::newRow("Button1") << "Button1" << QRect(496, 48, 75, 25) << QString::fromUtf8("Pridať");
    QTest::newRow("Button2") << "Button2" << QRect(496, 104, 75, 25) << QString::fromUtf8("Upraviť");
    QTest::newRow("Image1") << "Image1" << QRect(472, 304, 129, 121) << "";
    // Labels size themselves to their text: only their place is fixed.
    QTest::newRow("Label6") << "Label6" << QRect(16, 16, 0, 0) << QString::fromUtf8("Poradové číslo:");
    QTest::newRow("Label7") << "Label7" << QRect(104, 16, 0, 0) << "-";
    QTest::newRow("Label1") << "Label1" << QRect(320, 24, 0, 0) << "Meno a Priezvisko";
    QTest::newRow("Label2") << "Label2" << QRect(320, 80, 0, 0) << "Adresa";
    QTest::newRow("Label3") << "Label3" << QRect(320, 136, 0, 0) << QString::fromUtf8("Tel. - pevná linka");
    QTest::newRow("Label4") << "Label4" << QRect(320, 192, 0, 0) << "Tel. - mobil";
    QTest::newRow("Label5") << "Label5" << QRect(320, 248, 0, 0) << "e-mail";
    QTest::newRow("Label13") << "Label13" << QRect(328, 400, 0, 0) << "Kelvrin";
}

void TestContactPage::layoutOfThePage()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Program program;
    // The search starts at TabSheet1, so a control that has been moved to another page fails here
    // even if its name and place are right.
    auto* w = program.main().TabSheet1->findChild<QWidget*>(name);
    QVERIFY(w);
    // A width of 0 in the table marks a control of which only the top left corner is compared.
    if (geometry.width() > 0)
        QCOMPARE(w->geometry(), geometry);
    else
        QCOMPARE(w->pos(), geometry.topLeft());
    if (auto* label = qobject_cast<QLabel*>(w); label && !text.isEmpty()) {
        QCOMPARE(label->text(), text);
        QVERIFY(label->width() >= label->sizeHint().width()); // the whole text is seen
    }
    if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The fields can be edited as far as Qt is concerned; what keeps typed text out of them is
        // the focus handling that focusNeverStaysInADetailField() checks.
        QCOMPARE(edit->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!edit->isReadOnly());
    }
    if (name == "Label13") {
        QVERIFY(!w->isEnabled());
        QVERIFY(w->font().bold());
        QCOMPARE(w->font().pixelSize(), 13);
    }
    if (name == "Image1") {
        const QPixmap logo = program.main().Image1->pixmap();
        QCOMPARE(logo.size(), QSize(129, 121));
        QVERIFY(!logo.mask().isNull()); // drawn transparent
    }
}

void TestContactPage::tabOrderAndHints()
{
    Program program;
    Ui::TForm1& m = program.main();
    const QList<QWidget*> order = {m.ListBox1, m.Edit1, m.Edit2, m.Edit3, m.Edit4, m.Edit5, m.Button1, m.Button2};
    for (int i = 0; i + 1 < order.size(); ++i) {
        // The focus chain also runs through widgets that take no focus and through controls
        // outside this list, so those are stepped over. Only the order of the eight controls among
        // themselves is fixed.
        QWidget* next = order[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus || !order.contains(next))
            next = next->nextInFocusChain();
        QCOMPARE(next, order[i + 1]);
    }
    QCOMPARE(m.Button1->toolTip(), QString::fromUtf8("Umožní vám pridať meno do zoznamu"));
    QCOMPARE(m.Button2->toolTip(), QString::fromUtf8("Umožní vám upraviť už existujúce meno v zozname"));
    for (QWidget* w : {static_cast<QWidget*>(m.ListBox1), static_cast<QWidget*>(m.Edit1), static_cast<QWidget*>(m.Label13)})
        QVERIFY(w->toolTip().isEmpty());
}

void TestContactPage::selectingShowsTheContact()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    QCOMPARE(m.Label7->text(), QString("-"));
    QVERIFY(details(m).join("").isEmpty());
    QCOMPARE(m.ListBox1->visualRect(m.ListBox1->model()->index(1, 0)).height(), 13);

    clickRow(m.ListBox1, 0);
    QCOMPARE(details(m), (QStringList{QString::fromUtf8("Ján Vzorový"), "Ulica 1, Mesto", "02 0", "0900 0", "p0@example.org"}));
    QCOMPARE(m.Label7->text(), QString("1"));

    // The first Down goes from row 0 to row 1, where the label has to read 2: it shows the row
    // plus one, as do the addresses in fiveContacts().
    for (int expected = 2; expected <= 5; ++expected) {
        QTest::keyClick(m.ListBox1, Qt::Key_Down);
        QCOMPARE(m.Label7->text(), QString::number(expected));
        QCOMPARE(m.Edit2->text(), QString("Ulica %1, Mesto").arg(expected));
    }
    QTest::keyClick(m.ListBox1, Qt::Key_Up);
    QCOMPARE(m.Edit1->text(), QString::fromUtf8("anna mály"));
    // A click on the row that is already selected must neither clear the selection nor empty the
    // details.
    clickRow(m.ListBox1, 3); // the selected name again
    QCOMPARE(m.Label7->text(), QString("4"));
    // Row 3 stays selected for the loop below. Its poradcis value in fiveContacts() is 10 + 3 =
    // 13, the text that no field may show.
    QCOMPARE(m.Edit1->text(), QString::fromUtf8("anna mály"));
    // The sequence-number text is never shown.
    for (QLineEdit* e : m.TabSheet1->findChildren<QLineEdit*>())
        QVERIFY(e->text() != "13");
}

void TestContactPage::noGestureChangesTheSelectionBehindTheDetails_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("selected");
    // Both lists go through the same table of gestures, so they have to react alike. The typed
    // letters are added apart because the two lists hold different texts.
    for (const char* list : {"names", "results"}) {
        for (const auto& [gesture, selected] : gestures())
            QTest::addRow("%s: %s", list, qPrintable(gesture)) << list << gesture << selected;
    }
    // A typed letter jumps to the next row that starts with it.
    QTest::addRow("names: type P") << "names" << "type P" << 4;
    // The results come from an address search and each address begins with "Ulica", so from row 1
    // the next match is row 2.
    QTest::addRow("results: type U") << "results" << "type U" << 2;
}

// Whatever the user does to a list, the details show the contact of the selected row.
void TestContactPage::noGestureChangesTheSelectionBehindTheDetails()
{
    QFETCH(QString, list);
    QFETCH(QString, gesture);
    QFETCH(int, selected);
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    // Read before the gesture, so that the expected name comes from the list as loaded.
    const QStringList names = rows(m.ListBox1);
    if (list == "names") {
        // gestures() counts on row 1 being selected; "key Down" expects 2 for that reason.
        clickRow(m.ListBox1, 1);
        perform(m.ListBox1, gesture);
        QCOMPARE(m.ListBox1->itemIndex(), selected);
        QCOMPARE(m.Edit1->text(), names[selected]);
        QCOMPARE(m.Label7->text(), QString::number(selected + 1));
    } else {
        m.PageControl1->setCurrentWidget(m.TabSheet3);
        // Index 1 searches the addresses. With index 0, the names, "ULICA" would find only "Čierna
        // Ulica", and the gestures would point at rows that do not exist.
        m.ComboBox1->setCurrentIndex(1);
        m.Edit6->setText("ULICA"); // every contact: result row r is contact r
        m.Button4->click();
        clickRow(m.ListBox2, 1);
        perform(m.ListBox2, gesture);
        QCOMPARE(m.ListBox2->itemIndex(), selected);
        // Edit7 and Label11 do for the search page what Edit1 and Label7 do for the contact page,
        // and the label again shows the contact's index plus one.
        QCOMPARE(m.Edit7->text(), names[selected]);
        QCOMPARE(m.Label11->text(), QString::number(selected + 1));
    }
}

namespace {

// A spot of the page that no control covers.
QPoint bareSpot(QWidget* page)
{
    // Scans in steps of 5 pixels from the bottom right corner and takes the first point where
    // childAt() finds no child.
    for (int y = page->height() - 5; y > 0; y -= 5)
        for (int x = page->width() - 5; x > 0; x -= 5)
            if (!page->childAt(x, y))
                return {x, y};
    // A page covered all over gives (0, 0), the default QPoint.
    return {};
}

} // namespace

void TestContactPage::clickOnAPageKeepsTheFocus()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 1);
    QTest::mouseClick(m.TabSheet1, Qt::LeftButton, {}, bareSpot(m.TabSheet1));
    // The click clears the selection but must leave the focus on the list, since a key press goes
    // to the focus widget.
    QCOMPARE(m.ListBox1->itemIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), m.ListBox1);
    // Delete still reaches the list, and with nothing selected it has to bring up the notice
    // instead of the question whether to delete.
    QVERIFY(pressKey(Form1, Qt::Key_Delete));
    QVERIFY(Form4->isVisible());
    QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Najskôr označte meno, ktoré chcete vymazať!"));
    // Form1 takes no input while the message box is open, so the box has to go before the second
    // half.
    Form4->close();

    m.Hada1->trigger();
    m.Edit6->setFocus();
    QTest::mouseClick(m.TabSheet3, Qt::LeftButton, {}, bareSpot(m.TabSheet3));
    QCOMPARE(QApplication::focusWidget(), m.Edit6);
}

void TestContactPage::aVeryLongNameIsShownByItsStartAndKeptWhole()
{
    // 2 << 20 is 2,097,152, so with the five characters in front the name has 2,097,157 bytes. The
    // accented letter is one byte in the file and one QChar in the text, which is why the sizes of
    // a QByteArray and a QString can be compared below.
    const QByteArray name = "Dlh\xE9 " + QByteArray(2 << 20, 'n');
    Program program("[ine]\r\npocet=3\r\n[0]\r\nmeno=A\r\n[1]\r\nmeno=" + name + "\r\n[2]\r\nmeno=C\r\n");
    Ui::TForm1& m = program.main();
    QAbstractItemModel* rows = m.ListBox1->model();
    const QString shown = rows->data(rows->index(1, 0), Qt::DisplayRole).toString();
    // The display text is cut so that the list never has to lay out two million characters, while
    // the accessible text two lines down must have the full length.
    QVERIFY(shown.size() < 2000);
    QVERIFY(shown.startsWith(QString::fromUtf8("Dlhé nnnn")));
    QCOMPARE(rows->data(rows->index(1, 0), Qt::AccessibleTextRole).toString().size(), name.size());
    // The long name must not make its own row, or its neighbours, any higher.
    for (int r = 0; r < 3; ++r)
        QCOMPARE(m.ListBox1->visualRect(rows->index(r, 0)).height(), 13);

    clickRow(m.ListBox1, 1);
    QCOMPARE(m.Edit1->text().size(), name.size());
    QVERIFY(Form1->close());
    // After closing, the file must hold the name uncut, so the shortened display text must never
    // find its way into the saved data.
    QVERIFY(program.file().contains("\r\nmeno=" + name + "\r\n"));
}

void TestContactPage::aLongListScrollsByRowsOfOneHeight()
{
    QByteArray file = "[ine]\r\npocet=1000\r\n";
    for (int i = 0; i < 1000; ++i)
        file += "[" + QByteArray::number(i) + "]\r\nmeno=Meno " + QByteArray::number(i) + "\r\n";
    Program program(file);
    ui::ListBox* list = program.main().ListBox1;
    // Integer division counts only the rows that fit completely.
    const int page = list->viewport()->height() / 13;
    // Probes one pixel below the upper edge, so a row that is partly scrolled out still counts as
    // the top one.
    const auto topRow = [list] { return list->indexAt(QPoint(5, 1)).row(); };
    // True only when the whole row is in view; a row cut off at an edge fails.
    const auto shown = [list](int row) { return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0))); };
    QCOMPARE(list->visualRect(list->model()->index(2, 0)), QRect(0, 26, list->viewport()->width(), 13));

    clickRow(list, 0);
    QTest::keyClick(list, Qt::Key_PageDown);
    // A page step is one row less than a page, so one row stays in common. With 28 rows to a page
    // the two presses would give 27 and then 54.
    QCOMPARE(list->itemIndex(), page - 1);
    QTest::keyClick(list, Qt::Key_PageDown);
    QCOMPARE(list->itemIndex(), 2 * (page - 1));
    QVERIFY(shown(list->itemIndex()));
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->itemIndex(), 999);
    QVERIFY(shown(999));
    // visualRect() and indexAt() must undo each other at the far end of the list too, or a click
    // there would hit the wrong row.
    QCOMPARE(list->indexAt(list->visualRect(list->model()->index(999, 0)).center()).row(), 999);
    QCOMPARE(program.main().Edit1->text(), QString("Meno 999"));

    list->setItemIndex(500); // as opening a found contact does
    QVERIFY(shown(500));
    const int before = topRow();
    const QPointF at = list->viewport()->rect().center();
    // Qt counts wheel angles in eighths of a degree, so 120 is 15 degrees, one notch of an
    // ordinary mouse; the minus sign scrolls down.
    QWheelEvent down(at, list->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // sendEvent() delivers the event before it returns, so the new top row can be read at once.
    QApplication::sendEvent(list->viewport(), &down);
    QCOMPARE(topRow(), before + 3); // a notch is three rows
    QCOMPARE(list->itemIndex(), 500); // the wheel selects nothing

    // Removing the first contact moves every row up, the one in view too.
    const QString atTop = list->model()->index(topRow(), 0).data().toString();
    // Removed through the store and not through the list, which has to follow the store by itself.
    Form1->store.remove(0);
    QCOMPARE(list->count(), 999);
    // The scroll position stays while the names move up by one. If "Meno 480" was at the top,
    // mid(5) gives "480" and the same place must now show "Meno 481".
    QCOMPARE(list->model()->index(topRow(), 0).data().toString(), QString("Meno %1").arg(atTop.mid(5).toInt() + 1));
    list->setItemIndex(998);
    QVERIFY(shown(998));
    // The range is the height of all rows less what is visible: 999 * 13 = 12987 minus the
    // viewport's height. QTRY_COMPARE keeps running the event loop until that holds or its time is
    // up.
    QTRY_COMPARE(list->verticalScrollBar()->maximum(), 999 * 13 - list->viewport()->height()); // once laid out
}

void TestContactPage::missingKeyShowsUndefined()
{
    // There is no [ine] section and so no pocet, yet the contact must be listed. The keys absent
    // here are adresa, tc1 and mail, and only their fields get the substitute text.
    Program program("[0]\r\nmeno=Ann\r\ntc2=0900\r\n");
    Ui::TForm1& m = program.main();
    clickRow(m.ListBox1, 0);
    const QString undefined = QString::fromUtf8("Nedefinované");
    QCOMPARE(details(m), (QStringList{"Ann", undefined, undefined, "0900", undefined}));
}

void TestContactPage::showingWithoutSelectionIsAnError()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    m.Edit1->setText("kept");
    // The handler is called directly because no click on a row would leave the list without a
    // selection. catchErrorBox() presses OK from a timer, since the box may hold up the action
    // until it is closed.
    const ErrorBox box = catchErrorBox([&] { ui::run([&] { Form1->ListBox1Click(m.ListBox1); }); });
    QCOMPARE(box.text, QString("List index out of bounds (-1)"));
    QCOMPARE(box.title, QString("Morvela"));
    // The index error has to come before any field is written, so the text set above and the dash
    // both stay.
    QCOMPARE(m.Edit1->text(), QString("kept"));
    QCOMPARE(m.Label7->text(), QString("-"));
}

void TestContactPage::pressesThatClear_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("clearsContactPage");
    QTest::addColumn<bool>("clearsSearchSelection");
    QTest::newRow("window beside the pages") << "window" << int(Qt::LeftButton) << true << true;
    QTest::newRow("empty spot of the page") << "page" << int(Qt::LeftButton) << true << false;
    QTest::newRow("right button on the page") << "page" << int(Qt::RightButton) << true << false;
    // Label13 is disabled, as layoutOfThePage() checks, and a press on it must count as one on the
    // page. The enabled labels and the logo swallow the press, so nothing is cleared.
    QTest::newRow("greyed maker's name") << "Label13" << int(Qt::LeftButton) << true << false;
    QTest::newRow("caption label") << "Label1" << int(Qt::LeftButton) << false << false;
    QTest::newRow("ordinal caption") << "Label6" << int(Qt::LeftButton) << false << false;
    QTest::newRow("logo") << "Image1" << int(Qt::LeftButton) << false << false;
}

void TestContactPage::pressesThatClear()
{
    QFETCH(QString, where);
    QFETCH(int, button);
    QFETCH(bool, clearsContactPage);
    QFETCH(bool, clearsSearchSelection);
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    // The search is done first so that both pages hold a selection when the press comes; otherwise
    // an already empty search page would pass the check.
    selectAndSearch(m);
    m.PageControl1->setCurrentWidget(m.TabSheet1);
    // Row 2 here against result row 1 there lets the checks tell which page has changed.
    clickRow(m.ListBox1, 2);
    const QString name = m.Edit7->text();
    // An empty name would make the later comparison with Edit7 prove nothing.
    QVERIFY(!name.isEmpty());

    const auto b = static_cast<Qt::MouseButton>(button);
    // The labels and the logo are pressed through the window handle, so Qt itself finds the widget
    // under the point and passes the press on as for a real mouse. The other two presses go
    // straight to their widget.
    if (where == "window")
        QTest::mouseClick(Form1->centralWidget(), b, {}, QPoint(5, 300));
    else if (where == "page")
        QTest::mouseClick(m.TabSheet1, b, {}, QPoint(300, 380));
    else if (where == "Label13")
        QTest::mouseClick(Form1->windowHandle(), b, {}, m.Label13->mapTo(Form1, QPoint(5, 5)));
    else
        QTest::mouseClick(Form1->windowHandle(), b, {}, m.TabSheet1->findChild<QWidget*>(where)->mapTo(Form1, QPoint(3, 3)));

    QCOMPARE(m.ListBox1->itemIndex(), clearsContactPage ? -1 : 2);
    QCOMPARE(m.Label7->text(), clearsContactPage ? QString("-") : QString("3"));
    QCOMPARE(m.Edit1->text().isEmpty(), clearsContactPage);
    // Only the selection among the results is lost; the two rows and the details beside them stay,
    // as the last checks show.
    QCOMPARE(m.ListBox2->itemIndex(), clearsSearchSelection ? -1 : 1);
    QCOMPARE(m.Label11->text(), clearsSearchSelection ? QString("-") : QString("2"));
    QCOMPARE(m.Edit7->text(), name); // never emptied from here
    QCOMPARE(m.ListBox2->count(), 2);
}

void TestContactPage::focusNeverStaysInADetailField()
{
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    clickRow(m.ListBox1, 0);
    m.ListBox1->setFocus();
    // By the tab order, Edit1 comes after the list, but the focus must end up on the page itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m.TabSheet1);

    for (QLineEdit* edit : {m.Edit1, m.Edit3, m.Edit5}) {
        const QString before = edit->text();
        QTest::mouseClick(edit, Qt::LeftButton);
        // The field hands the focus on to the page at once. The keys that follow go to the focus
        // widget, as real ones would, and so must not change the field.
        QCOMPARE(QApplication::focusWidget(), m.TabSheet1);
        QTest::keyClicks(QApplication::focusWidget(), "typed");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(edit->text(), before);
    }
}

void TestContactPage::copyToClipboard_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("copied");
    QTest::newRow("whole text, not the part selected") << 0 << "Ulica 1, Mesto";
    // Row -1 stands for no selection, so Edit2 is empty and the copy must not overwrite "before".
    QTest::newRow("empty field leaves the clipboard") << -1 << "before";
}

void TestContactPage::copyToClipboard()
{
    QFETCH(int, row);
    QFETCH(QString, copied);
    Program program(fiveContacts());
    Ui::TForm1& m = program.main();
    QApplication::clipboard()->setText("before");
    if (row >= 0)
        clickRow(m.ListBox1, row);
    // Selects only "Uli" of "Ulica 1, Mesto", while the copy must still take the whole text. In
    // the empty field this selects nothing.
    m.Edit2->setSelection(0, 3);

    // Emitting the signal takes the place of a right click. The menu has to open without waiting
    // for a choice, because the lines below run while it is up.
    emit m.Edit2->customContextMenuRequested(QPoint(4, 4));
    auto* menu = Form1->findChild<QMenu*>("PopupMenu1");
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QString::fromUtf8("Kopírovať do chránky"));
    menu->actions().first()->trigger();
    // trigger() runs the action without closing the menu, so that is done here.
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), copied);
    QVERIFY(QApplication::focusWidget() != m.Edit2);
}

void TestContactPage::messageBoxSetUps_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("notice") << false;
    QTest::newRow("delete question") << true;
}

void TestContactPage::messageBoxSetUps()
{
    QFETCH(bool, question);
    Program program(fiveContacts());
    Ui::TForm4& box = *Form4->ui;
    const QString text = QString::fromUtf8(question ? "Naozaj chcete zmazať vybraté meno?" : "Zoznam mien je prázdny!");
    // The question after a notice, and the other way round: each set-up sets everything anew.
    if (question)
        Form4->notice("first");
    else
        Form4->question("first");
    // Closing the first box leaves the form as the other set-up made it, so buttons or a default
    // button not set again by the next call would show up below.
    Form4->close();
    question ? Form4->question(text) : Form4->notice(text);

    QVERIFY(Form4->isVisible());
    // The main window must be shut off while the box is open and take input again once it is
    // closed, which the last line checks.
    QVERIFY(!ui::takesInput(Form1));
    QCOMPARE(Form4->windowTitle(), QString("Morvela"));
    QCOMPARE(Form4->size(), QSize(258, 101));
    QCOMPARE(box.Label1->text(), text);
    QCOMPARE(box.Label1->geometry(), QRect(64, 16, 185, 33));
    QVERIFY(box.Label1->wordWrap());
    QCOMPARE(box.Button1->isVisible(), question);
    QCOMPARE(box.Button2->isVisible(), question);
    QCOMPARE(box.Button3->isVisible(), !question);
    // Enter presses the default button: "Áno" in the question, OK in the notice.
    QCOMPARE(question ? box.Button2->isDefault() : box.Button3->isDefault(), true);
    QCOMPARE(box.Button1->text(), QString("Nie"));
    QCOMPARE(box.Button2->text(), QString::fromUtf8("Áno"));
    QVERIFY(box.Button2->x() < box.Button1->x()); // "Áno" left of "Nie"
    QCOMPARE(box.Image1->geometry(), QRect(8, 8, 49, 57));
    // OK is centred by the frame's width, borders included. With a frame as wide as the window,
    // 258, its left edge is at (258 - 75) / 2 = 91, rounded down.
    QCOMPARE(box.Button3->geometry(), QRect((Form4->frameGeometry().width() - 75) / 2, 64, 75, 25));
    Form4->close();
    QVERIFY(ui::takesInput(Form1));
}

void TestContactPage::messageBoxClosing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc on the button") << "esc";
    QTest::newRow("close box") << "close";
}

void TestContactPage::messageBoxClosing()
{
    QFETCH(QString, how);
    Program program(fiveContacts());
    Form4->notice("x");
    // Checked first, or the same check after closing would pass even if the box had never blocked
    // the main window.
    QVERIFY(!ui::takesInput(Form1));
    QPushButton* ok = Form4->ui->Button3;
    if (how == "click")
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (how == "enter")
        QVERIFY(pressKey(Form4, Qt::Key_Return));
    else if (how == "esc")
        QVERIFY(pressKey(Form4, Qt::Key_Escape));
    else
        Form4->close();
    QVERIFY(!Form4->isVisible());
    QVERIFY(ui::takesInput(Form1));
    // However the notice is closed, the five contacts must still be there.
    QCOMPARE(Form1->ui->ListBox1->count(), 5);
}

void TestContactPage::everyControlHasAnAccessibleName()
{
    Program program;
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4}) {
        // findChildren() goes through all levels, so controls on pages not showing at the moment
        // are covered too.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<ui::ListBox*>(w)) {
                // The line edit inside a combo box is part of that box and needs no name of its
                // own.
                if (w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(window->objectName() + "." + w->objectName()));
            }
        }
    }
}

// The macro's main() turns off quitting with the last window, which matters here because one test
// closes Form1 and others run after it.
MORVELA_GUI_TEST(TestContactPage)
#include "test_contact_page.moc"
