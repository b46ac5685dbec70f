#include "FormDialog.h"

#include "Events.h"
#include "Umorvela.h"

FormDialog::FormDialog(Qt::WindowFlags flags)
    : ui::DialogWindow(nullptr, flags)
{
    ui::onShow(this, [this](QObject* s) { FormShow(s); });
    ui::onClose(this, [this](QObject* s) { FormClose(s); });
}

void FormDialog::FormShow(QObject*)
{
    if (Form1)
        Form1->dialogShown();
}

void FormDialog::FormClose(QObject*)
{
    if (Form1)
        Form1->dialogClosed(this);
    else
        QCoreApplication::quit(); // without a main window (another program has the database) the dialog was all there was
}
