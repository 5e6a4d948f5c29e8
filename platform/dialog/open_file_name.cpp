// GetOpenFileName: the desktop's file dialog (QFileDialog), run in the one
// queue like every other modal loop.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

#include <cstring>

#include "platform/dialog/controls.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

OpenFileNameHook g_hook = nullptr;

// "Applications" with "*.exe;*.pif;*.com;*.bat" becomes
// "Applications (*.exe *.pif *.com *.bat)". "*.*" meant every file on
// Windows; here many files have no dot, so it becomes "*".
QStringList TranslateFilters(const char* pairs) {
    QStringList filters;
    if (!pairs)
        return filters;
    for (const char* p = pairs; *p;) {
        QString name = QString::fromUtf8(p);
        p += std::strlen(p) + 1;
        if (!*p)
            break;
        QStringList patterns;
        for (QString pattern : QString::fromUtf8(p).split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty() && !patterns.contains(pattern))
                patterns << pattern;
        }
        p += std::strlen(p) + 1;
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(u' '));
    }
    return filters;
}

QWidget* OwnerWidget(HWND owner) {
    while (owner && GetParent(owner) && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD))
        owner = GetParent(owner);
    return detail::WidgetOf(owner);
}

}  // namespace

void SetOpenFileNameHook(OpenFileNameHook hook) { g_hook = hook; }

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    if (g_hook)
        return g_hook(ofn);

    QPointer<QFileDialog> dialog = new QFileDialog(OwnerWidget(ofn->hwndOwner));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (ofn->lpstrTitle)
        dialog->setWindowTitle(QString::fromUtf8(ofn->lpstrTitle));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode((ofn->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters = TranslateFilters(ofn->lpstrFilter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        int index = ofn->nFilterIndex > 0 ? static_cast<int>(ofn->nFilterIndex) - 1 : 0;
        dialog->selectNameFilter(filters.value(index, filters.front()));
    }
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir)
        dialog->setDirectory(QString::fromUtf8(ofn->lpstrInitialDir));
    QString initial = QString::fromUtf8(ofn->lpstrFile, static_cast<qsizetype>(strnlen(ofn->lpstrFile, ofn->nMaxFile)));
    if (!initial.isEmpty()) {
        QFileInfo info(initial);
        if (info.isDir()) {
            dialog->setDirectory(info.absoluteFilePath());
        } else {
            if (info.absoluteDir().exists())
                dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.fileName());
        }
    }

    bool finished = false;
    QObject::connect(dialog.data(), &QDialog::finished, [&finished] { finished = true; });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    detail::RunModalLoop([&] { return finished || !dialog; });
    if (!dialog)
        return FALSE;
    bool accepted = dialog->result() == QDialog::Accepted;
    QStringList chosen = dialog->selectedFiles();
    QString filter = dialog->selectedNameFilter();
    delete dialog.data();
    if (!accepted || chosen.isEmpty())
        return FALSE;

    QByteArray path = QDir::toNativeSeparators(chosen.front()).toUtf8();
    if (path.size() + 1 > static_cast<qsizetype>(ofn->nMaxFile))
        return FALSE;
    std::memcpy(ofn->lpstrFile, path.constData(), static_cast<size_t>(path.size()) + 1);
    if (int i = static_cast<int>(filters.indexOf(filter)); i >= 0)
        ofn->nFilterIndex = static_cast<DWORD>(i + 1);
    return TRUE;
}

}  // namespace platform
