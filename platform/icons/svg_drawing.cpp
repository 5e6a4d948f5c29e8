#include "platform/icons/svg_drawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace platform::detail {

QImage RenderSvgDrawing(QSvgRenderer& renderer, int side) {
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p, QRectF(0, 0, side, side));
    p.end();
    return image;
}

}  // namespace platform::detail
