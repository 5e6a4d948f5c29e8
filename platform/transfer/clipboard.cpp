// The desktop's clipboard (CLIPBOARD on X11, the selection of the data
// device on Wayland): what this process puts there is served while it runs,
// and what another program put there is read as a drop.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include "platform/transfer/transfer_internal.h"

namespace platform {

namespace {

struct ClipboardOffer {
    HWND owner;
    std::uintptr_t cookie = 0;
    // What we put there. The clipboard shows it back while it holds it, and
    // Qt deletes it once another program has taken the clipboard over.
    QPointer<QMimeData> mime;
};

ClipboardOffer& CurrentOffer() {
    static ClipboardOffer offer;
    return offer;
}

QClipboard* Clipboard() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

BOOL OleSetClipboard(HDATAOBJ data) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return FALSE;
    ClipboardOffer& offer = CurrentOffer();
    if (!data) {
        if (offer.mime && clipboard->mimeData() == offer.mime)
            clipboard->clear();
        offer = {};
        return TRUE;
    }
    QMimeData* mime = detail::MimeDataOf(*data);
    clipboard->setMimeData(mime);
    offer = {data->owner, data->cookie, mime};
    return TRUE;
}

BOOL OleIsCurrentClipboard(HWND owner, std::uintptr_t cookie) {
    QClipboard* clipboard = Clipboard();
    const ClipboardOffer& offer = CurrentOffer();
    return clipboard && offer.mime && offer.owner == owner && offer.cookie == cookie &&
                   clipboard->mimeData() == offer.mime
               ? TRUE
               : FALSE;
}

HDROP OleGetClipboard() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return nullptr;
    DropObject contents = detail::ContentsOf(mime, true);
    if (contents.files.empty() && contents.formats.empty())
        return nullptr;
    contents.effect = detail::PreferredEffectOf(contents.origin);
    return detail::CreateDrop(std::move(contents));
}

BOOL IsClipboardFormatAvailable(UINT format) {
    QClipboard* clipboard = Clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return FALSE;
    if (format == CF_HDROP)
        return detail::ContentsOf(mime, false).files.empty() ? FALSE : TRUE;
    const std::string name = ClipboardFormatName(format);
    return !name.empty() && mime->hasFormat(QString::fromStdString(name)) ? TRUE : FALSE;
}

}  // namespace platform
