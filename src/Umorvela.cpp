/*
 * Runs the main window: the name list with its detail fields, the search page, the help texts and
 * the tab position, all over one ContactStore. The constructor binds controls to handlers and ends
 * by loading the database; closing saves it and quits. Rows of the name list are store positions,
 * while search rows lead there through store.hitList, which keeps each hit's position as text and
 * has to match the results model row by row. Dialogs act on this window through Form1 and switch
 * its input off and on with dialogShown() and dialogClosed().
 */
#include "Umorvela.h"

#include "CodePage.h"
#include "Dialog.h"
#include "Events.h"
#include "FileSystem.h"
#include "ListBox.h"
#include "NameList.h"
#include "Pridat.h"
#include "Pridat2.h"
#include "Koniec.h"
#include "Search.h"
#include "Style.h"
#include "UpperCaseValidator.h"
#include "ui_Umorvela.h"

#include <QCloseEvent>
#include <QLayout>
#include <QFile>
#include <QStringListModel>
#include <QTabBar>

#include <algorithm>

TForm1* Form1 = nullptr;

namespace {

// The detail field whose pop-up menu was opened last.
QLineEdit* popupEdit = nullptr;

QString text(std::string_view bytes)
{
    return cp1250::toUnicode(bytes);
}

QString resourceText(const QString& path)
{
    QFile f(path);
    // A resource that cannot be opened gives an empty text, so the memo just stays blank.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

void clearFields(const ContactFields& fields)
{
    for (QLineEdit* field : fields)
        field->clear();
}

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    // The label is fitted to each new text; at its old width, going from "-" to a longer number
    // could cut it off.
    label->adjustSize();
}

TForm1::TForm1()
    : ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    centralWidget()->setFixedSize(670, 498);
    // The window follows its layout's size, so only the central widget's 670 by 498 is set by hand
    // and the menu bar adds its own height.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize(); // the final size, so that centring before the first show is right

    QTabWidget* pages = ui->PageControl1;
    for (QWidget* hidden : {ui->TabSheet2, ui->TabSheet5}) {
        // A page without a tab can still be opened from code, as Rieenieproblmov1Click() does with
        // TabSheet2.
        pages->setTabVisible(pages->indexOf(hidden), false);
        // Ctrl+Tab and the wheel skip disabled tabs only; the page itself stays enabled.
        pages->tabBar()->setTabEnabled(pages->indexOf(hidden), false);
    }
    pages->setAttribute(Qt::WA_NoMousePropagation); // clicks on a page are not clicks on the window

    ui->Label13->setFont(ui::font("MS Sans Serif", 13, true));
    for (QLabel* label : {ui->Label6, ui->Label7, ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label13,
                          ui->Label9, ui->Label8, ui->Label12, ui->Label10, ui->Label11})
        label->adjustSize();
    ui::keepMouse({ui->Label6, ui->Label7, ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Image1,
                   ui->Label9, ui->Label8, ui->Label12, ui->Label10, ui->Label11});
    ui->Image1->setPixmap(ui::transparent(QPixmap(":/logo.png")));
    ui->Image2->setPixmap(ui::transparent(QPixmap(":/info.bmp")));
    ui->Image3->setPixmap(QPixmap(":/question.bmp"));
    ui->Memo1->setPlainText(resourceText(":/help.txt"));
    ui->Memo2->setPlainText(resourceText(":/troubleshooting.txt"));
    for (QPlainTextEdit* memo : {ui->Memo1, ui->Memo2}) {
        memo->viewport()->setCursor(Qt::ArrowCursor);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // Starts with no search field chosen; Button4Click() then asks for one instead of searching.
    ui->ComboBox1->setCurrentIndex(-1);
    ui->Edit6->setValidator(new ui::UpperCaseValidator(ui->Edit6));

    // The model makes itself the store's listener, so it is in place before FormCreate() loads the
    // contacts. Form3 later shows the same model.
    names = new NameListModel(store, this);
    results = new QStringListModel(this);
    ui->ListBox1->setModel(names);
    ui->ListBox2->setModel(results);

    auto* popupMenu1 = new QMenu(this);
    popupMenu1->setObjectName("PopupMenu1");
    QAction* koprova1 = popupMenu1->addAction(QString::fromUtf8("Kopírovať do chránky"));
    koprova1->setObjectName("Koprova1");

    // Event bindings: control, event, handler.
    connect(ui->Hada1, &QAction::triggered, this, ui::call(this, &TForm1::Hada1Click, ui->Hada1));
    connect(ui->Koniec1, &QAction::triggered, this, ui::call(this, &TForm1::Koniec1Click, ui->Koniec1));
    connect(ui->Prida1, &QAction::triggered, this, ui::call(this, &TForm1::Prida1Click, ui->Prida1));
    connect(ui->Upravi1, &QAction::triggered, this, ui::call(this, &TForm1::Upravi1Click, ui->Upravi1));
    connect(ui->UmiestnenieNzvovstrnHore1, &QAction::triggered, this,
            ui::call(this, &TForm1::UmiestnenieNzvovstrnHore1Click, ui->UmiestnenieNzvovstrnHore1));
    connect(ui->UmiestnenieNzvovstrnHore2, &QAction::triggered, this,
            ui::call(this, &TForm1::UmiestnenieNzvovstrnHore2Click, ui->UmiestnenieNzvovstrnHore2));
    connect(ui->Rieenieproblmov1, &QAction::triggered, this, ui::call(this, &TForm1::Rieenieproblmov1Click, ui->Rieenieproblmov1));
    connect(ui->Oprograme2, &QAction::triggered, this, ui::call(this, &TForm1::Oprograme2Click, ui->Oprograme2));
    ui::onClick(centralWidget(), [this](QObject*) { FormClick(this); });

    connect(ui->Button1, &QPushButton::clicked, this, ui::call(this, &TForm1::Button1Click, ui->Button1));
    connect(ui->Button2, &QPushButton::clicked, this, ui::call(this, &TForm1::Button2Click, ui->Button2));
    connect(ui->ListBox1, &ui::ListBox::click, this, ui::call(this, &TForm1::ListBox1Click));
    connect(ui->ListBox1, &ui::ListBox::dblClick, this, ui::call(this, &TForm1::ListBox1DblClick));
    ui::onKeyDown(ui->ListBox1, [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { ListBox1KeyDown(s, key, shift); });
    ui::onMouseDown(ui->TabSheet1, [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        TabSheet1MouseDown(s, b, m, x, y);
    });
    for (QLineEdit* edit : detailFields()) {
        ui::onFocusIn(edit, [this](QObject* s) { Edit2Enter(s); });
        ui::setPopupMenu(edit, popupMenu1, [this](QObject* s, QPoint pos, bool& handled) { Edit1ContextPopup(s, pos, handled); });
    }
    connect(koprova1, &QAction::triggered, this, ui::call(this, &TForm1::Koprova1Click, koprova1));

    connect(ui->Button4, &QPushButton::clicked, this, ui::call(this, &TForm1::Button4Click, ui->Button4));
    connect(ui->ListBox2, &ui::ListBox::click, this, ui::call(this, &TForm1::ListBox2Click));
    connect(ui->ListBox2, &ui::ListBox::dblClick, this, ui::call(this, &TForm1::ListBox2DblClick));
    ui::onMouseDown(ui->TabSheet3, [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        TabSheet3MouseDown(s, b, m, x, y);
    });
    ui::onFocusIn(ui->Edit7, [this](QObject* s) { Edit7Enter(s); });
    // "Hľadaj" is the search page's default button: Enter on the page or in its controls presses it.
    for (QWidget* control : std::initializer_list<QWidget*>{ui->TabSheet3, ui->Edit6, ui->Button4, ui->ListBox2, ui->ComboBox1})
        ui::onKeyDown(control, [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == 13) {
                key = 0;
                ui->Button4->click();
            }
        });
    connect(ui->Button3, &QPushButton::clicked, this, ui::call(this, &TForm1::Button3Click, ui->Button3));

    // Comes last because it loads into the models and sets the menu marks and tab position on
    // controls prepared above.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    store.load(files::databaseName);
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
    // Only 1 puts the tabs on top; another value puts them on the left. FormCloseQuery() writes 1
    // or 0 to match.
    if (store.tabsOnTop == 1)
        UmiestnenieNzvovstrnHore1Click(this);
    else
        UmiestnenieNzvovstrnHore2Click(this);
}

void TForm1::FormCloseQuery(QObject*, bool&)
{
    // A close request that comes after the save that ended the program finds nothing to save.
    if (store.released())
        return;
    // The saving runs right here in the handler, so the notice has to be on screen before it
    // starts. After a successful save it stays up until the program ends.
    ui::showPainted(Form5);
    try {
        store.save(ui->ListBox1->count(), ui->PageControl1->tabPosition() == QTabWidget::North ? 1 : 0);
    } catch (...) {
        Form5->hide(); // nothing is being saved any more; the error box says why
        throw;
    }
    results->setStringList({});
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // While a dialog is up, a close request from the window system (the close box) does
    // nothing, as for any disabled window; the end of the session still closes.
    if (!ui::takesInput(this) && !sessionEnding) {
        event->ignore();
        return;
    }
    bool canClose = true;
    // An exception from the save counts as a failed run: the close is refused and the program goes
    // on.
    if (!ui::run([&] { FormCloseQuery(this, canClose); }) || !canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // main() turns off quitting on the last window's close, so without this call the event loop
    // would run on with no main window.
    QCoreApplication::quit();
}

void TForm1::endSession()
{
    // Lets closeEvent() pass its check for an open dialog. close() calls closeEvent() before it
    // returns, so the flag is needed only around it; if the save fails, later close requests meet
    // the check again.
    sessionEnding = true;
    close();
    sessionEnding = false;
}

// Puts the window back to "nothing selected" on both lists. A click on its background, a click on
// the picker's, and a finished edit in Form2 all come here.
void TForm1::FormClick(QObject*)
{
    ui->ListBox1->setItemIndex(-1);
    ui->ListBox2->setItemIndex(-1);
    setLabelText(ui->Label7, "-");
    setLabelText(ui->Label11, "-");
    clearFields(detailFields());
}

void TForm1::Hada1Click(QObject*)
{
    ui->PageControl1->setCurrentWidget(ui->TabSheet3);
}

void TForm1::Koniec1Click(QObject*)
{
    Form1->close();
}

void TForm1::Rieenieproblmov1Click(QObject*)
{
    ui->PageControl1->setCurrentWidget(ui->TabSheet2);
}

void TForm1::Oprograme2Click(QObject*)
{
    ui->PageControl1->setCurrentWidget(ui->TabSheet4);
}

void TForm1::UmiestnenieNzvovstrnHore1Click(QObject*)
{
    // The two menu items are kept exclusive by hand: each handler sets its own mark and removes
    // the other's.
    ui->UmiestnenieNzvovstrnHore1->setChecked(true);
    ui->UmiestnenieNzvovstrnHore2->setChecked(false);
    ui->PageControl1->setTabPosition(QTabWidget::North);
}

void TForm1::UmiestnenieNzvovstrnHore2Click(QObject*)
{
    ui->UmiestnenieNzvovstrnHore1->setChecked(false);
    ui->UmiestnenieNzvovstrnHore2->setChecked(true);
    ui->PageControl1->setTabPosition(QTabWidget::West);
}

void TForm1::Prida1Click(QObject* sender)
{
    Button1Click(sender);
}

void TForm1::Upravi1Click(QObject* sender)
{
    if (ui->ListBox1->itemIndex() >= 0) {
        Button2Click(sender);
        return;
    }
    // Cancelling an add leaves addMode at 1; without this reset, OK in Form2 would append a new
    // contact instead of replacing the picked one.
    addMode = 0;
    ui::show(Form3);
    Form3->zrusVyber();
}

void TForm1::Button1Click(QObject*)
{
    addMode = 1;
    clearFields(detailFields());
    ui->ListBox1->setItemIndex(-1);
    setLabelText(ui->Label7, "-");
    // An earlier edit through the picker can leave this at 1, and Form2 would then open with that
    // contact's texts instead of empty fields.
    Form2->editFromPicker = 0;
    Form2->nastavOk("Pridaj");
    ui::show(Form2);
}

void TForm1::Button2Click(QObject*)
{
    // With no name selected the picker opens instead, and it leads on to Form2 once a name is
    // picked there.
    if (ui->ListBox1->itemIndex() < 0) {
        addMode = 0;
        ui::show(Form3);
        Form3->zrusVyber();
        Form3->zrusPoradoveCislo();
        return;
    }
    const int p = ui->ListBox1->itemIndex();
    Form2->editIndex = p;
    addMode = 0;
    ui::show(Form2);
    // Filled after showing, because Form2's activation clears the fields when editFromPicker is 0.
    Form2->zobraz(p);
    Form2->nastavOk("Uprav");
}

void TForm1::ListBox1Click(QObject*)
{
    zobrazKontakt(detailFields(), ui->ListBox1->itemIndex());
    setLabelText(ui->Label7, QString::number(ui->ListBox1->itemIndex() + 1));
}

void TForm1::ListBox1DblClick(QObject* sender)
{
    Button2Click(sender);
}

void TForm1::ListBox1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    if (key == 13) {
        // Enter on a name works like the edit button, including the detour through the picker when
        // nothing is selected.
        Button2Click(sender);
    } else if (key == 46) {
        // Delete only asks here. The contact is removed in zmazVybraty(), once the question is
        // answered with "Áno".
        if (ui->ListBox1->itemIndex() < 0)
            Form4->notice(QString::fromUtf8("Najskôr označte meno, ktoré chcete vymazať!"));
        else
            Form4->question(QString::fromUtf8("Naozaj chcete zmazať vybraté meno?"));
    }
}

void TForm1::TabSheet1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // Unlike FormClick(), this leaves the selection on the search page alone.
    ui->ListBox1->setItemIndex(-1);
    setLabelText(ui->Label7, "-");
    clearFields(detailFields());
}

void TForm1::Edit2Enter(QObject*)
{
    // Passes the focus on to the page, so a detail field never keeps it; its text is copied
    // through the pop-up menu instead.
    ui->TabSheet1->setFocus();
}

void TForm1::Edit1ContextPopup(QObject* sender, QPoint, bool&)
{
    // Remembered because the menu action reports itself as the sender, not the field it was opened
    // on.
    popupEdit = qobject_cast<QLineEdit*>(sender);
}

void TForm1::Koprova1Click(QObject*)
{
    if (!popupEdit)
        return;
    // copy() takes only the selected text, so the whole field is selected first.
    popupEdit->selectAll();
    popupEdit->copy();
}

void TForm1::Button4Click(QObject*)
{
    ui->Edit7->clear();
    results->setStringList({});
    // The chooser's rows are the five fields in the store's order.
    const int field = ui->ComboBox1->currentIndex();
    // -1 means nothing is chosen; the upper bound keeps the index within the store's columns.
    if (field < 0 || field >= int(ContactTexts().size())) {
        ui->ComboBox1->setFocus();
        Form4->notice(QString::fromUtf8("Nie je vzbratý žiaden parameter, ktorý sa má prehľadávať!!!"));
        return;
    }
    hladaj(*store.columns()[field]);
}

void TForm1::hladaj(const StringList& column)
{
    if (ui->ListBox1->count() == 0) {
        Form4->notice(QString::fromUtf8("Zoznam mien je prázdny!"));
        return;
    }
    // hitList and rows are filled in step, so row r on screen belongs to entry r here. With
    // matches at positions 2 and 5, hitList holds "2" and "5", and row 1 leads to contact 5.
    store.hitList.clear();
    QStringList rows;
    for (int p : findMatches(column, cp1250::fromUnicode(ui->Edit6->text()))) {
        rows << text(column.at(p));
        store.hitList.add(std::to_string(p));
    }
    results->setStringList(rows);
    if (rows.isEmpty()) {
        ui->Edit6->setFocus();
        Form4->notice(QString::fromUtf8("Nenašiel som hľadný text: ") + '"' + ui->Edit6->text() + '"');
    }
}

void TForm1::ListBox2Click(QObject*)
{
    const int r = ui->ListBox2->itemIndex();
    setLabelText(ui->Label11, QString::number(r + 1));
    // The row shows the text of the searched column, so the name is looked up through the hit's
    // position. With hits "2" and "5", row 1 puts "2" in Label11 and the name of contact 5 in
    // Edit7.
    const int p = std::stoi(std::string(store.hitList.at(r)));
    ui->Edit7->setText(text(store.menoList.at(p)));
}

void TForm1::ListBox2DblClick(QObject*)
{
    const int r = ui->ListBox2->itemIndex();
    if (r < 0)
        return; // below the last row there is no contact to open
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
    const int p = std::stoi(std::string(store.hitList.at(r)));
    // The selection has to be set first, since ListBox1Click() reads it to fill the detail fields.
    ui->ListBox1->setItemIndex(p);
    ListBox1Click(this);
    setLabelText(ui->Label7, QString::number(p + 1));
}

void TForm1::TabSheet3MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    setLabelText(ui->Label11, "-");
    ui->ListBox2->setItemIndex(-1);
    ui->Edit7->clear();
}

void TForm1::Edit7Enter(QObject*)
{
    ui->TabSheet3->setFocus();
}

void TForm1::Button3Click(QObject* sender)
{
    Rieenieproblmov1Click(sender);
}

ContactFields TForm1::detailFields() const
{
    return {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5};
}

void TForm1::zobrazKontakt(const ContactFields& fields, int p) const
{
    // Fields and columns are paired by index alone, so the order in detailFields() and
    // TForm2::fields() must match the store's. p must be a valid position.
    const auto columns = store.columns();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(text(columns[i]->at(p)));
}

int TForm1::vybrataPozicia() const
{
    return ui->ListBox1->itemIndex();
}

// Called by the picker to mirror its choice here, so the name is also selected in this window
// while the picker is up.
void TForm1::zobrazVybrany(int p)
{
    zobrazKontakt(detailFields(), p);
    setLabelText(ui->Label7, QString::number(p + 1));
    ui->ListBox1->setItemIndex(p);
}

void TForm1::zmazVybraty()
{
    // Kept from before the removal, because opravVysledky() needs the old position to correct the
    // hits.
    const int p = ui->ListBox1->itemIndex();
    store.remove(p);
    setLabelText(ui->Label7, "-");
    clearFields(detailFields());
    opravVysledky(p);
}

void TForm1::opravVysledky(int p)
{
    // Button4Click() can empty results and stop before hladaj() clears hitList, so the counts may
    // differ; the smaller one keeps r valid in both. Going backwards, a removed row does not shift
    // those still to be visited.
    for (int r = std::min(store.hitList.count(), results->rowCount()) - 1; r >= 0; --r) {
        const int hit = std::stoi(std::string(store.hitList.at(r)));
        // Positions after the deleted contact move down by one. With hits 2, 5 and 7 and contact 5
        // deleted, 7 becomes 6, the row for 5 goes from both lists, and 2 stays.
        if (hit == p) {
            results->removeRows(r, 1);
            store.hitList.remove(r);
        } else if (hit > p) {
            store.hitList.set(r, std::to_string(hit - 1));
        }
    }
}

void TForm1::dialogShown()
{
    // Only the first dialog records the focus. When a second one opens over it, the input is
    // already off and the remembered widget must not be overwritten.
    if (ui::takesInput(this))
        focusBeforeDialog = focusWidget();
    ui::setInputEnabled(this, false);
}

void TForm1::dialogClosed(QWidget* dialog)
{
    // The front-most dialog still open gets the activation, as the window system gives it.
    for (QWidget* other : {static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)})
        if (other != dialog && other->isVisible()) {
            // The main window stays without input while another dialog is open: closing a notice
            // shown over the picker returns to the picker.
            other->activateWindow();
            return;
        }
    // Input is given back before the activation and the focus, so the remembered widget can take
    // keys again. There may be none, if nothing here had the focus when the dialog opened.
    ui::setInputEnabled(this, true);
    activateWindow();
    if (focusBeforeDialog)
        focusBeforeDialog->setFocus();
}
