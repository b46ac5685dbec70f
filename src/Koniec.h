#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm5;
}

// The red notice on screen while the database is written.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;

    std::unique_ptr<Ui::TForm5> ui;
};

extern TForm5* Form5;
