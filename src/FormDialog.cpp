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
    Form1->dialogShown();
}

void FormDialog::FormClose(QObject*)
{
    Form1->dialogClosed(this);
}
