#include <algorithm>
#include <cmath>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <thread>

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include "platform/icons/built_in_drawings.h"
#include "platform/icons/icon_sources.h"
#include "platform/icons/svg_drawing.h"


namespace platform::detail {
namespace {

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

std::vector<IconImage> RenderSvg(const QString& path, std::span<const int> sizes) {
    std::vector<IconImage> images;
    for (int size : sizes) {
        const QImage image = RenderSvgDrawing(path, size);
        if (image.isNull()) return {};
        images.push_back(ImageWithAlpha(image));
    }
    return images;
}

}  // namespace

int DrawnIconSide() {
    // The grid draws icons at 32 logical pixels; on the sharpest screen
    // that is 32 times its scale, rounded up.
    const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return 32 * std::clamp(static_cast<int>(std::ceil(scale - 0.01)), 1, 4);
}

// The pixels rendered when the program was built; a drawing the table does
// not hold (another program's resources) is rendered here.
std::vector<IconImage> LoadBuiltInIcon(const QString& path) {
    for (const BuiltInDrawing& drawing : BuiltInDrawings()) {
        if (path != QLatin1String(drawing.path)) continue;
        std::vector<IconImage> images;
        for (const BuiltInPicture& picture : drawing.pictures) {
            // The image reads the table in place; nothing writes to it.
            const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.side, picture.side,
                               picture.side * 4, QImage::Format_ARGB32);
            images.push_back(ImageWithAlpha(image));
        }
        return images;
    }
    return RenderSvg(path, kBuiltInSizes);
}

std::vector<IconImage> RenderBuiltInIcon(const QString& path) { return RenderSvg(path, kBuiltInSizes); }

namespace {

// Only QImage and the image readers are used here, each reader (and the SVG
// renderer within it) by one thread: this runs in the decoding threads too.
std::vector<IconImage> DecodePicture(const QString& path, int side, int maxSide) {
    if (LooksLikeSvg(path)) return RenderSvg(path, {&side, 1});
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "bmp" && format != "xpm") return {};
    const QSize size = reader.size();
    if (size.isValid()) {
        if (static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels) return {};
        // Qt gets the colours of a palette picture wrong when it scales it,
        // while reading or after; those are read whole, made true colour,
        // and scaled then.
        const QImage::Format kind = reader.imageFormat();
        const bool palette =
            kind == QImage::Format_Indexed8 || kind == QImage::Format_Mono || kind == QImage::Format_MonoLSB;
        if ((size.width() > maxSide || size.height() > maxSide) && !palette)
            reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.width() > maxSide || image.height() > maxSide) {
        if (image.colorCount() > 0)
            image = image.convertToFormat(QImage::Format_ARGB32);
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return {ImageWithAlpha(Squared(image))};
}

// Each thread holds a picture being decoded (an SVG of thousands of paths
// costs megabytes while it is parsed); more than this gained little time
// and cost the peak memory dearly.
constexpr int kDecodingThreads = 4;

// Pictures being decoded ahead, by path and largest side. Only the main
// thread touches the map; each decoding thread sets the results of the
// pictures it took.
struct Ahead {
    std::map<std::pair<QString, int>, std::shared_future<std::vector<IconImage>>> pending;
    std::vector<std::thread> threads;
};

Ahead& PicturesAhead() {
    static auto& ahead = *new Ahead;
    return ahead;
}

std::vector<IconImage> TakeOrDecode(const QString& path, int maxSide) {
    Ahead& ahead = PicturesAhead();
    if (auto it = ahead.pending.find({path, maxSide}); it != ahead.pending.end()) {
        std::vector<IconImage> images = it->second.get();
        ahead.pending.erase(it);
        return images;
    }
    return DecodePicture(path, DrawnIconSide(), maxSide);
}

}  // namespace

void DecodePicturesAhead(const std::vector<PictureAhead>& pictures) {
    Ahead& ahead = PicturesAhead();
    struct Work {
        PictureAhead picture;
        std::promise<std::vector<IconImage>> result;
    };
    auto work = std::make_shared<std::vector<Work>>();
    for (const PictureAhead& picture : pictures) {
        if (ahead.pending.count({picture.path, picture.maxSide})) continue;
        work->push_back({picture, {}});
        ahead.pending[{picture.path, picture.maxSide}] = work->back().result.get_future().share();
    }
    if (work->empty()) return;
    const int side = DrawnIconSide();
    // In the order given, the items the window shows first.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    const int count = std::clamp(std::min(QThread::idealThreadCount(), kDecodingThreads), 1, static_cast<int>(work->size()));
    for (int t = 0; t < count; ++t)
        ahead.threads.emplace_back([work, next, side] {
            for (std::size_t i; (i = next->fetch_add(1)) < work->size();) {
                Work& w = (*work)[i];
                w.result.set_value(DecodePicture(w.picture.path, side, w.picture.maxSide));
            }
        });
}

void EndDecodingAhead() {
    Ahead& ahead = PicturesAhead();
    for (std::thread& t : ahead.threads) t.join();
    ahead.threads.clear();
    ahead.pending.clear();
}

std::vector<IconImage> LoadPictureIcon(const QString& path) { return TakeOrDecode(path, kMaxPictureSide); }

std::vector<IconImage> LoadPictureIconFitted(const QString& path) { return TakeOrDecode(path, DrawnIconSide()); }

}  // namespace platform::detail
