#pragma once

#include "FormDialog.h"

#include <memory>

namespace Ui {
class TForm4;
}

// The message box: a notice with "OK", or the question before deleting with "Áno" and "Nie".
class TForm4 : public FormDialog {
    Q_OBJECT
public:
    TForm4();
    ~TForm4() override;

    std::unique_ptr<Ui::TForm4> ui;

    // The two set-ups; each shows the box first and returns without waiting for the answer.
    void notice(const QString& text);
    void question(const QString& text);

    void FormShow(QObject* sender) override;
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

private:
    // A box that comes up has the focus on its default button: Enter gives that answer, and Esc
    // reaches a button.
    void startOnDefaultButton();
};

extern TForm4* Form4;
