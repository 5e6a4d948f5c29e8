#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include "platform/icons/icon_sources.h"

#include <QSvgRenderer>

namespace platform::detail {
namespace {

// 32 for the grid, 64 and 128 for HiDPI displays at 2x and 4x.
constexpr int kRenderSizes[] = {32, 64, 128};
// A picture larger than this is not an icon; it is refused before decoding.
constexpr qint64 kMaxPicturePixels = 8192LL * 8192LL;

// Icons are square; a picture of another shape keeps its proportions and
// stands centred in a transparent square.
QImage Squared(const QImage& image) {
    if (image.width() == image.height()) return image;
    const int side = std::max(image.width(), image.height());
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter p(&square);
    p.drawImage((side - image.width()) / 2, (side - image.height()) / 2, image);
    p.end();
    return square;
}

bool LooksLikeSvg(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(".svg") || lower.endsWith(".svgz")) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(4096).contains("<svg");
}

std::vector<IconImage> RenderSvg(const QString& path) {
    std::vector<IconImage> images;
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return images;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    for (int size : kRenderSizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        renderer.render(&p, QRectF(0, 0, size, size));
        p.end();
        images.push_back(ImageWithAlpha(image));
    }
    return images;
}

}  // namespace

std::vector<IconImage> LoadPictureIcon(const QString& path) {
    if (LooksLikeSvg(path)) return RenderSvg(path);

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "bmp" && format != "xpm") return {};
    const QSize size = reader.size();
    if (size.isValid()) {
        if (static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels) return {};
        if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
            reader.setScaledSize(size.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
        image = image.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {ImageWithAlpha(Squared(image))};
}

std::vector<IconImage> ImagesOfQIcon(const QIcon& icon) {
    std::vector<IconImage> images;
    if (icon.isNull()) return images;
    QList<QSize> sizes;
    for (const QSize& s : icon.availableSizes())
        if (s.width() >= 16 && s.width() <= kMaxPictureSide && s.height() <= kMaxPictureSide &&
            !sizes.contains(s))
            sizes.append(s);
    if (sizes.isEmpty()) {
        // Scalable icons name no sizes.
        for (int size : kRenderSizes) sizes.append(QSize(size, size));
    } else if (!sizes.contains(QSize(32, 32))) {
        sizes.append(QSize(32, 32));
    }
    for (const QSize& s : sizes) {
        const QImage image = icon.pixmap(s, 1.0).toImage();
        if (!image.isNull()) images.push_back(ImageWithAlpha(Squared(image)));
    }
    return images;
}

}  // namespace platform::detail
