/*
 * Renders a drawing into a transparent square; the scaled size is set before the read, so the
 * reader delivers the drawing already fitted.
 */
#include "platform/icons/svg_drawing.h"

#include <QImageReader>
#include <QPainter>

namespace platform::detail {

QImage RenderSvgDrawing(const QString& path, int side) {
    QImageReader reader(path);
    // A drawing is known by its text, whatever its name ends in.
    reader.setDecideFormatFromContent(true);
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty()) return {};
    // A 100 x 1 drawing at side 32 scales to 32 x 0, which is raised to 32 x 1.
    const QSize fitted = natural.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    const QImage drawn = reader.read();
    if (drawn.isNull()) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage((side - drawn.width()) / 2, (side - drawn.height()) / 2, drawn);
    p.end();
    return image;
}

}  // namespace platform::detail
