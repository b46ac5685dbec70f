/*
 * Builds the red frameless notice that stays above other windows; TForm1 shows it just before
 * saving and hides it again if the saving fails.
 */
#include "Koniec.h"

#include "Application.h"
#include "ui_Koniec.h"

TForm5* Form5 = nullptr;

TForm5::TForm5()
    : ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(370, 66);
    QPalette red = palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::WindowText, Qt::black);
    setPalette(red);
    setAutoFillBackground(true);
    ui->Label1->setFont(ui::font("Arial", 19, true));
}

TForm5::~TForm5() = default;
