#pragma once

#include "DialogWindow.h"

// The program's dialogs: shown, they take the input from the main window; closed, they give it
// back.
class FormDialog : public ui::DialogWindow {
    Q_OBJECT
public:
    explicit FormDialog(Qt::WindowFlags flags = {});

    virtual void FormShow(QObject* sender);
    virtual void FormClose(QObject* sender);
};
