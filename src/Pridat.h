#pragma once

#include "FormDialog.h"
#include "Umorvela.h"

#include <cstdint>
#include <memory>

namespace Ui {
class TForm2;
}

// The add/edit dialog.
class TForm2 : public FormDialog {
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;

    std::unique_ptr<Ui::TForm2> ui;
    ContactFields fields() const; // Edit1 .. Edit5
    // Fills the fields with contact p of the store.
    void zobraz(int p);
    // The OK button's caption, which is also its name for a screen reader.
    void nastavOk(const QString& caption);
    std::int32_t editIndex = 0;
    std::uint8_t editFromPicker = 0;

    void FormCreate(QObject* sender);
    void FormActivate(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Edit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
};

extern TForm2* Form2;
