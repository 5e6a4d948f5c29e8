// The system drag of a data object, as Windows' DoDragDrop: modal until
// the button is released, with the icon under the pointer.
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/icons/icons.h"
#include "platform/transfer/transfer_internal.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

constexpr int kImageSize = 32;

Qt::DropActions ActionsOf(DWORD effects) {
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

DWORD EffectOf(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction:
    case Qt::TargetMoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
    }
}

// The icon as the display shows it at 32 pixels, drawn from its largest
// image so that a HiDPI screen gets all of its detail.
QPixmap PixmapOf(HICON icon, qreal ratio) {
    const IconImage* image = icon ? icon->Largest() : nullptr;
    if (!image || image->color.isNull())
        return {};
    const int side = qRound(kImageSize * ratio);
    QPixmap pixmap = QPixmap::fromImage(
        image->color.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

HRESULT DoDragDrop(HDATAOBJ data, HICON image, DWORD okEffects, DWORD* effect) {
    if (effect)
        *effect = DROPEFFECT_NONE;
    const Qt::DropActions actions = ActionsOf(okEffects);
    if (!data || !actions)
        return E_INVALIDARG;
    // A release that came before the drag began ends it before it starts;
    // a drag begun without the button would wait for the next click.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        ReleaseCapture();
        return DRAGDROP_S_CANCEL;
    }
    ReleaseCapture();
    QWidget* owner = detail::WidgetOf(data->owner);
    // Qt keeps the drag until the target has fetched the data, which on
    // X11 may be after this returns: the application owns it, not a window
    // that may close meanwhile.
    auto* drag = new QDrag(QCoreApplication::instance());
    drag->setMimeData(detail::MimeDataOf(*data));
    const qreal ratio = owner ? owner->devicePixelRatioF()
                              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0);
    const QPixmap pixmap = PixmapOf(image, ratio);
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(kImageSize / 2, kImageSize / 2));
    }
    const Qt::DropAction proposed = (actions & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
    const Qt::DropAction done = drag->exec(actions, proposed);
    // The transfer benchmark counts from here: the release, as the drag's
    // source took it, in microseconds of the wall clock.
    if (std::getenv("QORN_REPORT_PAINT_OF")) {
        using namespace std::chrono;
        std::printf("released %lld\n",
                    static_cast<long long>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()));
        std::fflush(stdout);
    }
    const DWORD taken = EffectOf(done);
    if (effect)
        *effect = taken;
    return taken == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

}  // namespace platform
