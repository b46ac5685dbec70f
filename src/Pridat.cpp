/*
 * Runs the dialog that adds a contact or changes one. Its callers choose the job beforehand:
 * Form1->addMode 1 makes OK append, otherwise OK replaces contact editIndex when editFromPicker is
 * 1, or else the one selected in the main list. FormCreate() runs at construction and again on
 * activation, filling or clearing the fields according to editFromPicker.
 */
#include "Pridat.h"

#include "CodePage.h"
#include "Events.h"
#include "Umorvela.h"
#include "ui_Pridat.h"

TForm2* Form2 = nullptr;

namespace {

// What the user typed, as stored: a pasted line break cannot split the database file's line.
std::string typed(const QLineEdit* edit)
{
    QString t = edit->text();
    // Each character is replaced on its own, so "a\r\nb" becomes "a", two spaces and "b".
    t.replace('\r', ' ').replace('\n', ' ');
    return cp1250::fromUnicode(t);
}

} // namespace

TForm2::TForm2()
    : FormDialog(Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    setFixedSize(266, 233);
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5})
        label->adjustSize();

    ui::onActivate(this, [this](QObject* s) { FormActivate(s); });
    connect(ui->Button1, &QPushButton::clicked, this, ui::call(this, &TForm2::Button1Click, ui->Button1));
    connect(ui->Button2, &QPushButton::clicked, this, ui::call(this, &TForm2::Button2Click, ui->Button2));
    for (QWidget* control : std::initializer_list<QWidget*>{ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Button1, ui->Button2})
        ui::onKeyDown(control, [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { Edit1KeyDown(s, key, shift); });

    FormCreate(this);
}

TForm2::~TForm2() = default;

void TForm2::FormCreate(QObject*)
{
    if (editFromPicker == 1) {
        if (editIndex >= 0)
            Form1->zobrazKontakt(fields(), editIndex);
        return;
    }
    clearFields(fields());
}

ContactFields TForm2::fields() const
{
    return {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5};
}

void TForm2::FormActivate(QObject* sender)
{
    FormCreate(sender);
}

void TForm2::zobraz(int p)
{
    Form1->zobrazKontakt(fields(), p);
}

void TForm2::nastavOk(const QString& caption)
{
    ui->Button1->setText(caption);
    ui->Button1->setAccessibleName(caption);
}

void TForm2::Button1Click(QObject*)
{
    ContactTexts texts;
    const ContactFields edits = fields();
    for (std::size_t k = 0; k < texts.size(); ++k)
        texts[k] = typed(edits[k]);
    // Adding is tested first, so addMode 1 wins whatever editFromPicker and editIndex hold.
    if (Form1->addMode == 1) {
        editFromPicker = 0;
        Form1->store.append(texts);
        Form1->addMode = 0;
        close();
        return;
    }
    // The position has to be read before FormClick(), which sets the main list's selection to -1.
    Form1->store.replace(editFromPicker == 1 ? editIndex : Form1->vybrataPozicia(), texts);
    Form1->FormClick(this);
    close();
}

void TForm2::Button2Click(QObject*)
{
    // addMode may stay at 1 here, because the ways into editing set it to 0 themselves.
    editFromPicker = 0;
    close();
}

void TForm2::Edit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    if (key == 27)
        Button2Click(sender);
}
