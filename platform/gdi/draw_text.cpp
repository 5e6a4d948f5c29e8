// DrawText: lines broken at word boundaries (a word wider than the
// rectangle breaks inside it, so that no character is lost), aligned in the
// rectangle, clipped to it, with the background colour behind each line in
// opaque mode.
#include <cmath>
#include <cstring>

#include <QPainter>
#include <QFontMetricsF>
#include <QTextLayout>

#include "platform/gdi/gdi_internal.h"
#include "platform/text/display_text.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// A length that ends inside a UTF-8 character leaves that character out; to
// see that, the bytes that would continue it are read past the length (a
// zero ends them, so a caller's C string is never overrun).
QString TextOf(const char* text, int length) {
    if (length < 0)
        return platform::text::DisplayText(text);
    std::size_t n = static_cast<std::size_t>(length);
    std::size_t seen = n;
    while (seen < n + 3 && (static_cast<unsigned char>(text[seen]) & 0xC0) == 0x80)
        ++seen;
    return platform::text::DisplayText(platform::text::ValidPrefix(std::string_view(text, seen), n));
}

struct LaidOut {
    std::vector<QTextLine> lines;
    qreal height = 0;
    qreal widest = 0;
};

void Layout(QTextLayout& layout, UINT format, int width, LaidOut* out) {
    QTextOption option;
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // Unwrapped lines still end at line breaks.
        line.setLineWidth(wrap ? std::max(1, width) : 1e6);
        line.setPosition(QPointF(0, out->height));
        out->height += line.height();
        out->widest = std::max(out->widest, line.naturalTextWidth());
        out->lines.push_back(line);
    }
    layout.endLayout();
}

void Paint(QPainter* p, const DCObject* dc, const RECT& rect, UINT format, const LaidOut& laid,
           const QTextLayout& layout, COLORREF textColor, COLORREF bkColor) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!(format & DT_NOCLIP)) p->setClipRect(QRect(rect.left, rect.top, width, height), Qt::IntersectClip);
    qreal top = rect.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) top += (height - laid.height) / 2;
    p->setPen(QColor(detail::ToRgb(textColor)));
    // A line cut in half by the rectangle reads as a fault; with
    // DT_END_ELLIPSIS the lines that fit stand whole and the last says "…".
    std::size_t shown = laid.lines.size();
    if ((format & DT_END_ELLIPSIS) && (format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        shown = 0;
        while (shown < laid.lines.size() && laid.lines[shown].y() + laid.lines[shown].height() <= height + 0.5)
            ++shown;
        shown = std::max<std::size_t>(shown, 1);
    }
    auto place = [&](qreal w) {
        qreal left = rect.left;
        if (format & DT_CENTER) left += (width - w) / 2;
        else if (format & DT_RIGHT) left += width - w;
        return left;
    };
    for (std::size_t i = 0; i < shown; ++i) {
        const QTextLine& line = laid.lines[i];
        const bool elide = i + 1 == shown && shown < laid.lines.size();
        QString rest;
        qreal w = line.naturalTextWidth();
        if (elide) {
            const QFontMetricsF fm(layout.font(), p->device());
            rest = fm.elidedText(layout.text().mid(line.textStart()).simplified(), Qt::ElideRight, width);
            w = fm.horizontalAdvance(rest);
        }
        const qreal left = place(w);
        if (dc->bkMode == OPAQUE) {
            const QRectF box(left, top + line.y(), w, line.height());
            p->fillRect(box.toAlignedRect(), QColor(detail::ToRgb(bkColor)));
        }
        if (elide) {
            p->setFont(layout.font());
            p->drawText(QPointF(left, top + line.y() + line.ascent()), rest);
        } else {
            line.draw(p, QPointF(left, top));
        }
    }
    p->restore();
}

}  // namespace

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    if (!detail::IsDC(dc) || !text || !rect) return 0;
    QString s = TextOf(text, length);
    if (format & DT_SINGLELINE) {
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
        s.replace('\n', ' ').replace('\r', ' ');
    } else {
        s.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        s.replace('\n', QChar::LineSeparator).replace('\r', QChar::LineSeparator);
    }
    if (s.isEmpty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }

    QPaintDevice* device = nullptr;
    if (dc->kind == DCObject::Kind::Painter) device = dc->painter->device();
    else if (dc->kind == DCObject::Kind::Memory && dc->bitmap) device = &dc->bitmap->pixels;
    else if (dc->widget) device = dc->widget.data();

    QTextLayout layout(s, detail::FontOf(dc), device);
    LaidOut laid;
    Layout(layout, format, rect->right - rect->left, &laid);
    const int textHeight = static_cast<int>(std::ceil(laid.height));

    if (format & DT_CALCRECT) {
        rect->right = rect->left + static_cast<int>(std::ceil(laid.widest));
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    if (dc->kind == DCObject::Kind::Painter) {
        Paint(dc->painter, dc, *rect, format, laid, layout, dc->textColor, dc->bkColor);
        return textHeight;
    }
    if (dc->kind != DCObject::Kind::Memory || !dc->bitmap) return 0;
    GdiObject* bitmap = dc->bitmap;
    if (!bitmap->mono) {
        QPainter p(&bitmap->pixels);
        Paint(&p, dc, *rect, format, laid, layout, dc->textColor, dc->bkColor);
        return textHeight;
    }
    // A monochrome bitmap is drawn on in black and white and read back by
    // brightness.
    QImage canvas = bitmap->pixels.convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&canvas);
        const auto bw = [](COLORREF c) { return detail::IsLight(detail::ToRgb(c)) ? RGB(255, 255, 255) : RGB(0, 0, 0); };
        Paint(&p, dc, *rect, format, laid, layout, bw(dc->textColor), bw(dc->bkColor));
    }
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        uchar* out = bitmap->pixels.scanLine(y);
        for (int x = 0; x < canvas.width(); ++x) detail::SetMonoBit(out, x, detail::IsLight(in[x]));
    }
    return textHeight;
}

}  // namespace platform
