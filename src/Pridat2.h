#pragma once

#include "FormDialog.h"

#include <memory>

namespace Ui {
class TForm3;
}

// The contact picker: which contact to edit when no name is selected.
class TForm3 : public FormDialog {
    Q_OBJECT
public:
    TForm3();
    ~TForm3() override;

    std::unique_ptr<Ui::TForm3> ui;

    void zrusVyber();         // no name picked
    void zrusPoradoveCislo(); // the ordinal shows "-"

    void FormActivate(QObject* sender);
    void FormClick(QObject* sender);
    void ListBox1Click(QObject* sender);
    void ListBox1DblClick(QObject* sender);
    void ListBox1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
};

extern TForm3* Form3;
