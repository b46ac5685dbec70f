/*
 * Lets the user pick the contact to edit when the main window has none selected. The list shares
 * the main list's model, so a row number is also the contact's position in the store. A click
 * previews the contact in the main window; a double click or Button1 hands the row to Form2,
 * closes this dialog and opens that one.
 */
#include "Pridat2.h"

#include "Dialog.h"
#include "Events.h"
#include "ListBox.h"
#include "NameList.h"
#include "Pridat.h"
#include "Umorvela.h"
#include "ui_Pridat2.h"

TForm3* Form3 = nullptr;

// Form1 must exist by now, since the list takes its model; createForms() keeps that order.
TForm3::TForm3()
    : ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    setFixedSize(317, 548);
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    ui::keepMouse({ui->Label1, ui->Label2, ui->Label3});
    // The picker's list is a second view of the main window's names.
    ui->ListBox1->setModel(Form1->names);

    ui::onActivate(this, [this](QObject* s) { FormActivate(s); });
    ui::onClick(this, [this](QObject* s) { FormClick(s); });
    connect(ui->ListBox1, &ui::ListBox::click, this, ui::call(this, &TForm3::ListBox1Click));
    connect(ui->ListBox1, &ui::ListBox::dblClick, this, ui::call(this, &TForm3::ListBox1DblClick));
    connect(ui->Button1, &QPushButton::clicked, this, ui::call(this, &TForm3::Button1Click, ui->Button1));
    connect(ui->Button2, &QPushButton::clicked, this, ui::call(this, &TForm3::Button2Click, ui->Button2));
    for (QWidget* control : std::initializer_list<QWidget*>{ui->ListBox1, ui->Button1, ui->Button2})
        ui::onKeyDown(control, [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { ListBox1KeyDown(s, key, shift); });
}

TForm3::~TForm3() = default;

void TForm3::zrusVyber()
{
    ui->ListBox1->setItemIndex(-1);
}

void TForm3::zrusPoradoveCislo()
{
    setLabelText(ui->Label3, "-");
}

void TForm3::FormActivate(QObject*)
{
    // Coming back from the notice in Button1Click() activates the picker too, so it again starts
    // with nothing picked.
    ui->ListBox1->setItemIndex(-1);
}

void TForm3::FormClick(QObject*)
{
    ui->ListBox1->setItemIndex(-1);
    setLabelText(ui->Label3, "-");
    Form1->FormClick(this);
}

void TForm3::ListBox1Click(QObject*)
{
    const int p = ui->ListBox1->itemIndex();
    Form1->zobrazVybrany(p);
    // Rows count from 0 and the ordinal from 1: row 0 shows "1".
    setLabelText(ui->Label3, QString::number(p + 1));
}

void TForm3::ListBox1DblClick(QObject* sender)
{
    Button1Click(sender);
}

void TForm3::ListBox1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    if (key == 27)
        Button2Click(sender);
}

void TForm3::Button1Click(QObject*)
{
    const int p = ui->ListBox1->itemIndex();
    // The picker stays open under the notice, and dialogClosed() activates it again afterwards.
    if (p < 0) {
        Form4->notice(QString::fromUtf8("Najskôr označte meno, ktoré chcete upraviť!!!"));
        return;
    }
    // Both values must be set before Form2 is shown, because its activation reads them to fill the
    // fields.
    Form2->editIndex = p;
    Form2->editFromPicker = 1;
    close();
    Form2->nastavOk("Uprav");
    ui::show(Form2);
}

void TForm3::Button2Click(QObject*)
{
    close();
}
