#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace ui {

// The application's style: Qt's own, except that the tab of a hidden page is never drawn, even
// while that page is current, and an unchecked menu item shows no check box.
class Style : public QProxyStyle {
    Q_OBJECT
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// The picture drawn transparent: it shows through wherever it has the colour of its bottom-left pixel.
QPixmap transparent(const QPixmap& picture);

} // namespace ui
