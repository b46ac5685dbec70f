#include "Forms.h"

#include "Application.h"
#include "Dialog.h"
#include "Koniec.h"
#include "Pridat.h"
#include "Pridat2.h"
#include "Umorvela.h"

#include <QtGlobal>

// Outside any namespace: the resource macro declares its function where it stands.
static void prepare()
{
    Q_INIT_RESOURCE(morvela); // the pictures and texts live in a static library
    QApplication::setFont(ui::font("MS Sans Serif", 11)); // every window's, its menus' too
}

void createForms()
{
    prepare();
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
}

void destroyForms()
{
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

void showAlreadyOpen()
{
    prepare();
    Form4 = new TForm4;
    Form4->notice(QString::fromUtf8("Databáza je už otvorená v inom okne programu Morvela."));
}
