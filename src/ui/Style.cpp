/*
 * Holds back two kinds of drawing and passes the rest to Qt's style, and gives a picture a
 * transparent background by means of a mask.
 */
#include "Style.h"

#include <QBitmap>
#include <QMenu>
#include <QStyleOption>

namespace ui {

void Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // A hidden tab has an empty rectangle; drawn as the current tab, its text spills above the tab row.
    const bool tab = element == CE_TabBarTab || element == CE_TabBarTabShape || element == CE_TabBarTabLabel;
    if (tab && option->rect.isEmpty())
        return;
    QProxyStyle::drawControl(element, option, painter, widget);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // State_On marks a checked item; check boxes outside menus are drawn whatever their state.
    if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget) && !(option->state & State_On))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QPixmap transparent(const QPixmap& picture)
{
    // A null picture has no pixel to take the colour from.
    if (picture.isNull())
        return picture;
    QPixmap out = picture;
    const QImage image = picture.toImage();
    // In a picture 16 pixels high the colour is read at (0, 15).
    out.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return out;
}

} // namespace ui
