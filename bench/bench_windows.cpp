// The windows over 100,000 contacts: start-up, the close query, adding, editing, the picker,
// deleting and searching, each beside the core operation or the window it is measured against.
// All in the warm regime: one process, each case repeated.
#include "Application.h"
#include "ContactStore.h"
#include "Dialog.h"
#include "Forms.h"
#include "Generate.h"
#include "ListBox.h"
#include "NameList.h"
#include "Pridat.h"
#include "Pridat2.h"
#include "Ratios.h"
#include "Search.h"
#include "Umorvela.h"
#include "ui_Dialog.h"
#include "ui_Pridat.h"
#include "ui_Pridat2.h"
#include "ui_Umorvela.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Removed with its contents at exit, so a generated database is reused by later cases of the same
// size.
QTemporaryDir scratch;

// Makes the folder of n contacts the working folder.
void enter(int n)
{
    const QString dir = scratch.filePath(QString::number(n));
    if (!QDir(dir).exists()) {
        QDir().mkpath(dir);
        writeDatabase((dir + "/databaza.ini").toStdString(), n);
    }
    // The current folder is shared by the whole process, so each case enters its own before it
    // opens a relative path such as ./databaza.ini.
    QDir::setCurrent(dir);
}

// Aborts if the window never appears, rather than timing nothing. repaint() draws at once instead
// of queueing, so the painting falls inside the caller's timed part.
void shownAndPainted(QWidget* w)
{
    if (!QTest::qWaitForWindowExposed(w))
        std::abort();
    w->repaint();
}

void Startup(benchmark::State& state)
{
    enter(int(state.range(0)));
    for (auto _ : state) {
        createForms();
        Form1->show();
        shownAndPainted(Form1);
        // Destroying the forms is not part of start-up, but the next pass needs them gone before
        // it creates its own.
        state.PauseTiming();
        destroyForms();
        state.ResumeTiming();
    }
}

void CoreLoad(benchmark::State& state)
{
    enter(int(state.range(0)));
    for (auto _ : state) {
        ContactStore store;
        store.load("./databaza.ini");
        benchmark::DoNotOptimize(store.menoList.count());
    }
}

// The program at 100,000 contacts, for the benchmarks that work inside it.
struct Running {
    // The form pointers are usable only while this object lives, so a case declares it before
    // touching Form1 or the others. Its set-up runs before the timed loop.
    Running()
    {
        enter(100000);
        createForms();
        Form1->show();
        shownAndPainted(Form1);
    }
    ~Running() { destroyForms(); }
};

void CloseQuery(benchmark::State& state)
{
    const QString saved = scratch.filePath("closing");
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass left the current folder at "closing", so this goes back to where the
        // relative source name of the copy resolves.
        enter(100000);
        QDir().mkpath(saved);
        // QFile::copy does not overwrite, so the old copy must go first. Working on a copy keeps
        // what closing writes out of the database that other cases load.
        QFile::remove(saved + "/databaza.ini");
        QFile::copy("databaza.ini", saved + "/databaza.ini");
        QDir::setCurrent(saved);
        createForms();
        Form1->show();
        shownAndPainted(Form1);
        state.ResumeTiming();
        Form1->close();
        state.PauseTiming();
        destroyForms();
        state.ResumeTiming();
    }
}

void Add(benchmark::State& state)
{
    Running program;
    Form2->ui->Edit1->setText("Nový kontakt");
    Form2->ui->Edit2->setText("Hlavná 1");
    for (auto _ : state) {
        // Each press adds a contact, so the list grows past 100,000 by one a pass.
        Form1->addMode = 1;
        Form2->Button1Click(Form2->ui->Button1);
    }
}

void Edit(benchmark::State& state)
{
    Running program;
    Form2->editFromPicker = 1;
    // The middle of the indices 0 to 99999.
    Form2->editIndex = 50000;
    Form2->ui->Edit1->setText("Upravené meno");
    for (auto _ : state)
        Form2->Button1Click(Form2->ui->Button1);
}

void MainListShown(benchmark::State& state)
{
    Running program;
    for (auto _ : state) {
        state.PauseTiming();
        Form1->hide();
        // Lets the hiding finish while the clock is stopped, so that its events are not charged to
        // the next showing.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        Form1->show();
        shownAndPainted(Form1);
    }
}

void PickerShown(benchmark::State& state)
{
    Running program;
    for (auto _ : state) {
        // Clears the selection before the button is pressed; the window then waited for is the
        // picker, Form3.
        Form1->ui->ListBox1->setItemIndex(-1);
        Form1->Button2Click(Form1->ui->Button2);
        shownAndPainted(Form3);
        state.PauseTiming();
        Form3->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The handler of "Áno" alone; with repainted, also the name list's own relayout and repaint.
void deleteFirst(benchmark::State& state, bool repainted)
{
    Running program;
    for (auto _ : state) {
        state.PauseTiming();
        Form1->ui->ListBox1->setItemIndex(0);
        // Draws the new selection before the clock starts, otherwise DeleteFirstRepainted would
        // also pay for it.
        Form1->ui->ListBox1->repaint();
        state.ResumeTiming();
        Form4->Button2Click(Form4->ui->Button2);
        if (repainted)
            Form1->ui->ListBox1->repaint();
        state.PauseTiming();
        // Untimed, so that each pass deletes from a list of the same length.
        Form1->addMode = 1;
        Form2->Button1Click(Form2->ui->Button1); // back to 100,000
        state.ResumeTiming();
    }
}

void DeleteFirst(benchmark::State& state)
{
    deleteFirst(state, false);
}

// What this takes beyond DeleteFirst is the cost of redrawing the list.
void DeleteFirstRepainted(benchmark::State& state)
{
    deleteFirst(state, true);
}

void Hladaj(benchmark::State& state)
{
    Running program;
    // The capitals differ from the stored "Hlavná", so the search has to ignore case. Street and
    // house number coincide once in 5 * 997 = 4985 contacts, first at index 3490, which gives 20
    // matches in 100,000.
    Form1->ui->Edit6->setText(QString::fromUtf8("HLAVNÁ 500,"));
    for (auto _ : state)
        Form1->hladaj(Form1->store.adresaList);
}

// The same needle as Hladaj, already in Windows-1250 bytes, over the same column: the difference
// between the two is what the window adds.
void CoreSearch(benchmark::State& state)
{
    Running program;
    for (auto _ : state)
        benchmark::DoNotOptimize(findMatches(Form1->store.adresaList, "HLAVN\xC1 500,"));
}

} // namespace

BENCHMARK(CoreLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Startup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseQuery)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Add)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Edit)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeleteFirst)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeleteFirstRepainted)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainListShown)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerShown)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CoreSearch)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Hladaj)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName("Morvela");
    // Cases close and hide windows between passes; without this, closing the last visible one
    // would ask the application to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    std::printf("warm regime: the windows in one process, each case repeated\n\n");
    RatioReporter reporter;
    // These names must equal the registered function names, and both cases need the same size:
    // Startup/10000 is divided by CoreLoad/10000. A pair without a match prints no row and no
    // error. The target 0 of Hladaj prints as a dash.
    reporter.compare("Startup", "CoreLoad", 2);
    reporter.compare("PickerShown", "MainListShown", 2);
    reporter.compare("Hladaj", "CoreSearch", 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
