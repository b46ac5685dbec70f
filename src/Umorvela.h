#pragma once

#include "ContactStore.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class TForm1;
}
class NameListModel;
class QLabel;
class QLineEdit;
class QStringListModel;

// Five fields for a contact's name, address, landline, mobile and e-mail, in that order.
using ContactFields = std::array<QLineEdit*, 5>;
void clearFields(const ContactFields& fields);

// The main window: frame and menus, the contact store with its loading and saving, the contact
// page, the search page, deleting and the help pages.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    std::unique_ptr<Ui::TForm1> ui;
    ContactStore store;
    std::uint8_t addMode = 0;
    NameListModel* names;      // the rows of ListBox1 and of the picker: store.menoList
    QStringListModel* results; // the rows of ListBox2

    void FormCreate();
    void FormCloseQuery(QObject* sender, bool& canClose);
    void FormClick(QObject* sender);

    void Hada1Click(QObject* sender);
    void Koniec1Click(QObject* sender);
    void Rieenieproblmov1Click(QObject* sender);
    void Oprograme2Click(QObject* sender);
    void UmiestnenieNzvovstrnHore1Click(QObject* sender);
    void UmiestnenieNzvovstrnHore2Click(QObject* sender);
    void Prida1Click(QObject* sender);
    void Upravi1Click(QObject* sender);

    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void ListBox1Click(QObject* sender);
    void ListBox1DblClick(QObject* sender);
    void ListBox1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void TabSheet1MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Edit2Enter(QObject* sender);
    void Edit1ContextPopup(QObject* sender, QPoint mousePos, bool& handled);
    void Koprova1Click(QObject* sender);

    void Button4Click(QObject* sender);
    void hladaj(const StringList& column);
    void ListBox2Click(QObject* sender);
    void ListBox2DblClick(QObject* sender);
    void TabSheet3MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Edit7Enter(QObject* sender);
    void Button3Click(QObject* sender);

    ContactFields detailFields() const; // Edit1 .. Edit5 of the contact page
    // Shows the contact at position p in the five fields; a position outside the store fails
    // before any field changes.
    void zobrazKontakt(const ContactFields& fields, int p) const;

    // The record position selected in the name list, -1 for none.
    int vybrataPozicia() const;
    // Shows contact p on the contact page with its ordinal and selects its name, without the
    // name list's click handler.
    void zobrazVybrany(int p);
    // The answer "Áno": deletes the contact selected in the name list.
    void zmazVybraty();
    // After contact p is deleted: its result rows go, and later positions move up by one.
    void opravVysledky(int p);
    // A dialog is shown: the main window takes no input until no dialog is left open, and then
    // gets the focus back where it was.
    void dialogShown();
    void dialogClosed(QWidget* dialog);
    // The desktop session or a signal ends the program: it closes even while a dialog is up.
    void endSession();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> focusBeforeDialog;
    bool sessionEnding = false;
};

extern TForm1* Form1;

// Labels that size themselves to their text.
void setLabelText(QLabel* label, const QString& text);
