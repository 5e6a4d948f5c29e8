// A document's icon is the one its file type has in the icon theme, as file
// managers show it: the type from the file's name and first bytes (the
// shared MIME database, through GIO), then the type's icon names in order,
// the generic one of its kind ("text-x-generic") last.
#include <QFile>

#include "platform/icons/icon_sources.h"

// After the layer's own TRUE and FALSE, which GLib would define as macros;
// and without Qt's `signals`, a field name in GIO's D-Bus headers.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace platform::detail {

QString DocumentContentType(const QString& path, const QByteArray& head) {
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(QFile::encodeName(path).constData(),
                                       reinterpret_cast<const guchar*>(head.constData()),
                                       static_cast<gsize>(head.size()), &uncertain);
    QString result;
    // Bytes that say nothing and a name that says nothing: no type worth a
    // picture of it.
    if (type && !g_content_type_is_unknown(type))
        result = QString::fromUtf8(type);
    g_free(type);
    return result;
}

QString DocumentTypeIconName(const QString& contentType) {
    if (contentType.isEmpty()) return {};
    const QByteArray type = contentType.toUtf8();
    QStringList names;
    if (GIcon* icon = g_content_type_get_icon(type.constData())) {
        if (G_IS_THEMED_ICON(icon))
            for (const gchar* const* n = g_themed_icon_get_names(G_THEMED_ICON(icon)); n && *n; ++n)
                names.append(QString::fromUtf8(*n));
        g_object_unref(icon);
    }
    if (gchar* generic = g_content_type_get_generic_icon_name(type.constData())) {
        names.append(QString::fromUtf8(generic));
        g_free(generic);
    }
    for (const QString& name : names)
        if (!ThemeIconFile(name).isEmpty()) return name;
    return {};
}

}  // namespace platform::detail
