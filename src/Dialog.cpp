/*
 * Shows one message box in two forms: a notice with a single button, or a question whose "Áno"
 * deletes the selected contact. Both set-ups show the window first, then switch buttons, icon and
 * text, and return at once; the answer arrives later through the click handlers. Closing goes
 * through FormDialog, which gives the input back to the main window.
 */
#include "Dialog.h"

#include "Events.h"
#include "Style.h"
#include "Umorvela.h"
#include "ui_Dialog.h"
#include "ui_Umorvela.h"

TForm4* Form4 = nullptr;

TForm4::TForm4()
    : ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    setFixedSize(258, 101);

    connect(ui->Button1, &QPushButton::clicked, this, ui::call(this, &TForm4::Button1Click, ui->Button1));
    connect(ui->Button2, &QPushButton::clicked, this, ui::call(this, &TForm4::Button2Click, ui->Button2));
    connect(ui->Button3, &QPushButton::clicked, this, ui::call(this, &TForm4::Button3Click, ui->Button3));
    for (QWidget* button : std::initializer_list<QWidget*>{ui->Button1, ui->Button2, ui->Button3})
        ui::onKeyDown(button, [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { Button1KeyDown(s, key, shift); });
}

TForm4::~TForm4() = default;

void TForm4::notice(const QString& text)
{
    // Read before ui::show(), which makes the box visible; a box that was already up keeps its
    // focus where it is.
    const bool wasOpen = isVisible();
    ui::show(this);
    ui->Button1->setVisible(false);
    ui->Button2->setVisible(false);
    ui->Button3->setVisible(true);
    ui->Button3->setDefault(true);
    // Without a main window (another program has the database) the icon comes from the resources.
    ui->Image1->setPixmap(ui::transparent(Form1 ? Form1->ui->Image2->pixmap() : QPixmap(":/info.bmp")));
    ui->Label1->setText(text);
    if (!wasOpen)
        startOnDefaultButton();
}

void TForm4::question(const QString& text)
{
    const bool wasOpen = isVisible();
    ui::show(this);
    ui->Button1->setVisible(true);
    ui->Button2->setVisible(true);
    ui->Button2->setDefault(true);
    ui->Button3->setVisible(false);
    // Unlike notice(), this needs the main window: Form1 is used without a null test.
    ui->Image1->setPixmap(ui::transparent(Form1->ui->Image3->pixmap()));
    ui->Label1->setText(text);
    if (!wasOpen)
        startOnDefaultButton();
}

void TForm4::startOnDefaultButton()
{
    // A button that the current set-up hides is passed over even if it is flagged as default.
    for (QPushButton* button : {ui->Button1, ui->Button2, ui->Button3})
        if (button->isDefault() && button->isVisible())
            button->setFocus();
}

void TForm4::FormShow(QObject* sender)
{
    FormDialog::FormShow(sender);
    ui->Button3->move((frameGeometry().width() - ui->Button3->width()) / 2, ui->Button3->y());
}

void TForm4::Button1Click(QObject*)
{
    close();
}

void TForm4::Button3Click(QObject*)
{
    close();
}

// "Áno" to the question before deleting: remove the contact selected in the main window.
void TForm4::Button2Click(QObject*)
{
    // The deletion comes before close(), while the main window still has no input, so its
    // selection is the one the question was about.
    Form1->zmazVybraty();
    close();
}

void TForm4::Button1KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key == 27)
        close();
}
