// A document's icon is the one its file type has in the icon theme, as file
// managers show it: the type from the file's name and first bytes (the
// shared MIME database, through GIO), then the type's icon names in order,
// the generic one of its kind ("text-x-generic") last.
#include <QFile>

#include "platform/icons/icon_sources.h"

#include "platform/gio/gio.h"

namespace platform::detail {

QString DocumentContentType(const QString& path, const QByteArray& head) {
    const gio::Functions* g = gio::Get();
    if (!g) return {};
    gboolean uncertain = FALSE;
    gchar* type = g->content_type_guess(QFile::encodeName(path).constData(),
                                       reinterpret_cast<const guchar*>(head.constData()),
                                       static_cast<gsize>(head.size()), &uncertain);
    QString result;
    // Bytes that say nothing and a name that says nothing: no type worth a
    // picture of it.
    if (type && !g->content_type_is_unknown(type))
        result = QString::fromUtf8(type);
    g_free(type);
    return result;
}

QString DocumentTypeIconName(const QString& contentType) {
    const gio::Functions* g = gio::Get();
    if (contentType.isEmpty() || !g) return {};
    const QByteArray type = contentType.toUtf8();
    QStringList names;
    if (GIcon* icon = g->content_type_get_icon(type.constData())) {
        if (g->IsThemedIcon(icon))
            for (const gchar* const* n = g->themed_icon_get_names(reinterpret_cast<GThemedIcon*>(icon)); n && *n; ++n)
                names.append(QString::fromUtf8(*n));
        g->object_unref(icon);
    }
    if (gchar* generic = g->content_type_get_generic_icon_name(type.constData())) {
        names.append(QString::fromUtf8(generic));
        g_free(generic);
    }
    for (const QString& name : names)
        if (!ThemeIconFile(name).isEmpty()) return name;
    // A path, so that the drawn icon is kept only while that file stays.
    for (const QString& name : names)
        if (QString file = LastResortIconFile(name); !file.isEmpty()) return file;
    return {};
}

}  // namespace platform::detail
