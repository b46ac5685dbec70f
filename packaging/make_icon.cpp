// Draws the program's logo as a square icon: make_icon LOGO SIZE OUT.png. The logo's background
// is the colour of its bottom-left pixel; it becomes transparent.
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int size = argc == 4 ? std::atoi(argv[2]) : 0;
    QImage logo = argc == 4 ? QImage(argv[1]).convertToFormat(QImage::Format_ARGB32) : QImage();
    if (size <= 0 || logo.isNull()) {
        std::fprintf(stderr, "usage: make_icon LOGO SIZE OUT.png\n");
        return 2;
    }
    const QRgb background = logo.pixel(0, logo.height() - 1);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (logo.pixel(x, y) == background)
                logo.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QImage scaled = logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter(&icon).drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return icon.save(argv[3], "PNG") ? 0 : 1;
}
