// What the windows draw: the pictures, the tab row while the troubleshooting page is up, the menus.
#include "Program.h"

#include <QListView>
#include <QMenuBar>
#include <QStringListModel>
#include <QTabBar>

namespace {

// What a magenta transparent colour leaves where it was blended into a picture's edge: far more red
// and blue than green. None of the pictures' own colours is like that.
bool purplish(QColor c)
{
    return c.red() - c.green() > 40 && c.blue() - c.green() > 40;
}

int countPixels(const QImage& image, const std::function<bool(QColor)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixelColor(x, y));
    return n;
}

// What a window shows in the rectangle r of one of its widgets.
QImage shown(QWidget* widget, QRect r)
{
    QWidget* window = widget->window();
    return window->grab(QRect(widget->mapTo(window, r.topLeft()), r.size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// The bitmap drawn from the top-left corner of a box of the given size over the background,
// showing the background wherever the bitmap has the colour of its bottom-left pixel.
QImage drawnTransparent(const QImage& bitmap, QSize box, QColor background)
{
    QImage out(box, QImage::Format_RGB32);
    out.fill(background);
    const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
    for (int y = 0; y < std::min(box.height(), bitmap.height()); ++y)
        for (int x = 0; x < std::min(box.width(), bitmap.width()); ++x)
            if (bitmap.pixel(x, y) != key)
                out.setPixel(x, y, bitmap.pixel(x, y));
    return out;
}

QMenu* openMenu(QMenu* menu)
{
    QMenuBar* bar = Form1->ui->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitForWindowExposed(menu))
        qFatal("menu not opened");
    return menu;
}

// Whether the square at the start of a menu item, where a check mark goes, shows anything but
// the menu's background.
bool checkSquareDrawn(QMenu* menu, QAction* item)
{
    const QImage image = menu->grab().toImage();
    const QRect r = menu->actionGeometry(item).adjusted(2, 2, -2, -2); // clear of the menu's frame
    const QColor background = image.pixelColor(r.right() - 2, r.center().y());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.left() + r.height(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT
private slots:
    void boxPicture_data();
    void boxPicture();
    void logo();
    void noGlyphsAboveTheTabRow_data();
    void noGlyphsAboveTheTabRow();
    void menusUseTheMenuBarFont_data();
    void menusUseTheMenuBarFont();
    void placementItemsShowOnlyTheirCheckMark_data();
    void placementItemsShowOnlyTheirCheckMark();
    void mainWindowUnderADialogLooksAsInactive();
    void listRowsLookAsInQtsOwnListView();
};

void TestDrawing::boxPicture_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("bitmap");
    QTest::newRow("notice") << false << ":/info.bmp";
    QTest::newRow("delete question") << true << ":/question.bmp";
}

void TestDrawing::boxPicture()
{
    QFETCH(bool, question);
    QFETCH(QString, bitmap);
    Program program(fiveContacts());
    question ? Form4->question("?") : Form4->notice("!");
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
    QLabel* image = Form4->ui->Image1;

    const QImage seen = shown(image, image->rect());
    QCOMPARE(seen, drawnTransparent(QImage(bitmap), image->size(), Form4->palette().color(QPalette::Window)));
    QCOMPARE(countPixels(seen, purplish), 0);
    Form4->close();
}

void TestDrawing::logo()
{
    Program program;
    QLabel* logo = program.main().Image1;
    const QImage picture = QImage(":/logo.png").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), logo->size());
    const QImage seen = shown(logo, logo->rect());
    const QColor page = shown(program.main().TabSheet1, QRect(logo->x() - 8, logo->y() + 8, 1, 1)).pixelColor(0, 0);

    QCOMPARE(countPixels(seen, purplish), 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 0)
                QCOMPARE(seen.pixelColor(x, y), page);

    // The figure stands above the name: inside the cover, clear of its outline, every row with the
    // figure's blue lies above every row with the dark brown of the lettering.
    auto blue = [](QColor c) { return c.blue() - c.red() > 60; };
    auto lettering = [](QColor c) { return c.red() < 170 && c.red() - c.blue() > 40; };
    int lowestBlue = -1, topLettering = picture.height();
    for (int y = 14; y < 107; ++y)
        for (int x = 32; x < 101; ++x) {
            if (blue(seen.pixelColor(x, y)))
                lowestBlue = y;
            if (lettering(seen.pixelColor(x, y)))
                topLettering = std::min(topLettering, y);
        }
    QVERIFY(lowestBlue > 0);
    QVERIFY2(lowestBlue < topLettering, qPrintable(QString("figure to row %1, name from row %2").arg(lowestBlue).arg(topLettering)));
}

void TestDrawing::noGlyphsAboveTheTabRow_data()
{
    QTest::addColumn<bool>("top");
    QTest::newRow("tabs along the top") << true;
    QTest::newRow("tabs along the left") << false;
}

// The strip between the tab bar's outer edge and the visible tabs shows nothing of the hidden tab.
void TestDrawing::noGlyphsAboveTheTabRow()
{
    QFETCH(bool, top);
    Program program;
    Ui::TForm1& m = program.main();
    (top ? m.UmiestnenieNzvovstrnHore1 : m.UmiestnenieNzvovstrnHore2)->trigger();
    m.Rieenieproblmov1->trigger();
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet2);
    QTabBar* bar = m.PageControl1->tabBar();
    const QImage seen = shown(bar, bar->rect());
    const QColor background = Form1->palette().color(QPalette::Window);

    // How far in from the outer edge the second tab's outline starts.
    const QPoint middle = bar->tabRect(1).center();
    int edge = 0;
    while (edge < (top ? middle.y() : middle.x())
           && seen.pixelColor(top ? middle.x() : edge, top ? edge : middle.y()) == background)
        ++edge;
    QVERIFY(edge > 0);
    const QRect strip = top ? QRect(0, 0, bar->width(), edge) : QRect(0, 0, edge, bar->height());
    QCOMPARE(countPixels(seen.copy(strip), [&](QColor c) { return c != background; }), 0);
}

void TestDrawing::menusUseTheMenuBarFont_data()
{
    QTest::addColumn<QString>("menu");
    for (const char* name : {"Sbor1", "pravy1", "Nastavenia1", "Oprograme1", "PopupMenu1"})
        QTest::newRow(name) << name;
}

void TestDrawing::menusUseTheMenuBarFont()
{
    QFETCH(QString, menu);
    Program program;
    Ui::TForm1& m = program.main();
    if (menu == "PopupMenu1") {
        const QPoint inField = m.Edit1->rect().center();
        QContextMenuEvent press(QContextMenuEvent::Mouse, inField, m.Edit1->mapToGlobal(inField));
        QApplication::sendEvent(m.Edit1, &press);
    } else {
        openMenu(Form1->findChild<QMenu*>(menu));
    }
    QWidget* opened = QApplication::activePopupWidget();
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), menu);
    const QFontInfo drawn(opened->font()), bar(m.MainMenu1->font());
    QCOMPARE(drawn.family(), bar.family());
    QCOMPARE(drawn.pixelSize(), bar.pixelSize());
    opened->close();
}

void TestDrawing::placementItemsShowOnlyTheirCheckMark_data()
{
    QTest::addColumn<bool>("top");
    QTest::newRow("Hore checked") << true;
    QTest::newRow("Dole checked") << false;
}

void TestDrawing::placementItemsShowOnlyTheirCheckMark()
{
    QFETCH(bool, top);
    Program program;
    Ui::TForm1& m = program.main();
    (top ? m.UmiestnenieNzvovstrnHore1 : m.UmiestnenieNzvovstrnHore2)->trigger();
    QMenu* menu = openMenu(m.Nastavenia1);
    QCOMPARE(checkSquareDrawn(menu, m.UmiestnenieNzvovstrnHore1), top);
    QCOMPARE(checkSquareDrawn(menu, m.UmiestnenieNzvovstrnHore2), !top);
    menu->close();
}

// While a dialog is up the main window takes no input, but looks as any window that is not the
// active one: its controls, the logo and the grey "Kelvrin" as they were.
void TestDrawing::mainWindowUnderADialogLooksAsInactive()
{
    Program program(fiveContacts());
    clickRow(Form1->ui->ListBox1, 1);
    QWindow elsewhere; // another application's window takes the activation
    elsewhere.resize(50, 50);
    elsewhere.show();
    elsewhere.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    const QImage inactive = Form1->grab().toImage();

    Form4->notice("x");
    QVERIFY(!ui::takesInput(Form1));
    QCOMPARE(Form1->grab().toImage(), inactive);
}

// The list box places its rows itself; they must look as Qt's own list view places them:
// plain, selected, focused, and too long for the row alike.
void TestDrawing::listRowsLookAsInQtsOwnListView()
{
    QStringListModel names({QString::fromUtf8("Ján Vzorový"), "Eva", QString(300, 'n'), QString::fromUtf8("Čierna Ulica")});
    QWidget window;
    ui::ListBox ours(&window);
    QListView qts(&window);
    qts.setUniformItemSizes(true);
    qts.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    qts.setItemDelegate(ours.itemDelegate()); // the same rows of 13 pixels
    for (QListView* list : {static_cast<QListView*>(&ours), &qts}) {
        list->setModel(&names);
        list->resize(200, 80);
    }
    qts.move(0, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto drawn = [&window](QListView& list, int selected) {
        window.setFocus(); // each list then gets the focus anew
        list.selectionModel()->clear();
        if (selected >= 0)
            list.selectionModel()->setCurrentIndex(list.model()->index(selected, 0), QItemSelectionModel::ClearAndSelect);
        list.setFocus();
        return list.grab().toImage();
    };
    for (int selected : {-1, 0, 1, 2})
        QCOMPARE(drawn(ours, selected), drawn(qts, selected));
}

MORVELA_GUI_TEST(TestDrawing)
#include "test_drawing.moc"
