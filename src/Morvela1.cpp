#include "Application.h"
#include "Events.h"
#include "Forms.h"
#include "Signals.h"
#include "Umorvela.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    QApplication::setApplicationName("Morvela");
    // The main window's close ends the program, even while the saving notice is still up.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::run([] {
        createForms();
        ui::onSessionEnd([] {
            if (Form1)
                Form1->endSession();
        });
        ui::centerOnScreen(Form1);
        Form1->show();
        QApplication::exec();
    });
    destroyForms();
    return 0;
}
