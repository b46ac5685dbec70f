#include "Application.h"
#include "Dialog.h"
#include "Events.h"
#include "FileSystem.h"
#include "Forms.h"
#include "Signals.h"
#include "Umorvela.h"

#include <cstdio>
#include <cstring>

namespace {

// The two questions a shell may ask; any other argument is ignored.
bool answerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Morvela " MORVELA_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("Použitie: morvela, bez argumentov; kontakty sú v súbore databaza.ini v pracovnom priečinku.");
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (answerCommandLine(argc, argv))
        return 0;
    ui::Application application(argc, argv);
    QApplication::setApplicationName("Morvela");
    // The main window's close ends the program, even while the saving notice is still up.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string database = files::databaseName;
    // Held until the program ends, so that a second program on this file never reads or writes it.
    const files::DatabaseLock lock(database);
    ui::run([&] {
        if (lock.busy()) {
            showAlreadyOpen();
        } else {
            if (lock.held()) // else another program may be saving into this folder
                files::removeStaleTemporaries(database);
            createForms();
            ui::centerOnScreen(Form1);
            Form1->show();
        }
        ui::onSessionEnd([] {
            if (Form1)
                Form1->endSession();
            else if (Form4)
                Form4->close();
        });
        QApplication::exec();
    });
    destroyForms();
    return 0;
}
