// Loading the button pictures, the program icon and the database-wait pointer.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/Images.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

// Any pixel exactly equal to the bottom-left pixel's colour becomes fully transparent. Converting
// to ARGB32 first gives every pixel an alpha channel and a 32-bit layout, so each scan line can be
// read as QRgb values.
QPixmap WithTransparentBottomLeft(const QImage& image) {
    QImage rgba = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = rgba.pixel(0, rgba.height() - 1);
    for (int y = 0; y < rgba.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(rgba.scanLine(y));
        for (int x = 0; x < rgba.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(rgba);
}

}  // namespace

QIcon TwoStateGlyph(const QString& path) {
    const QImage image(path);
    QIcon icon;
    // A missing or unreadable file gives an empty icon, not one with null pixmaps.
    if (image.isNull())
        return icon;
    const QPixmap both = WithTransparentBottomLeft(image);
    // The height is the side of each square: a 32 x 16 picture gives the normal square at x 0-15
    // and the disabled one at x 16-31.
    const int side = both.height();
    icon.addPixmap(both.copy(0, 0, side, side), QIcon::Normal);
    icon.addPixmap(both.copy(side, 0, side, side), QIcon::Disabled);
    return icon;
}

QIcon NormalAndDisabled(const QString& normalPath, const QString& disabledPath) {
    QIcon icon;
    icon.addPixmap(QPixmap(normalPath), QIcon::Normal);
    icon.addPixmap(QPixmap(disabledPath), QIcon::Disabled);
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Each size is registered with its own file, so the icon can pick the closest one for each
    // use.
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/images/icon/lantor-%1.png").arg(size), QSize(size, size));
    return icon;
}

namespace {

QCursor LoadDatabaseWaitCursor() {
    const QPixmap picture(QStringLiteral(":/images/cursor_sqlwait.png"));
    // Without the picture, the system's wait cursor is used.
    if (picture.isNull())
        return QCursor(Qt::WaitCursor);
    // The hotspot defaults to the picture's centre. A resource holding exactly two
    // whitespace-separated numbers, such as "3 7", overrides it; any other content keeps the
    // centre.
    int hotX = picture.width() / 2;
    int hotY = picture.height() / 2;
    QFile hotspot(QStringLiteral(":/images/cursor_sqlwait.hotspot"));
    if (hotspot.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> parts = hotspot.readAll().simplified().split(' ');
        if (parts.size() == 2) {
            hotX = parts.at(0).toInt();
            hotY = parts.at(1).toInt();
        }
    }
    return QCursor(picture, hotX, hotY);
}

}  // namespace

QCursor DatabaseWaitCursor() {
    // Read once: every search and reset shows it.
    static const QCursor cursor = LoadDatabaseWaitCursor();
    return cursor;
}
