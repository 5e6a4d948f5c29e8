// GetOpenFileName: the desktop's file dialog (QFileDialog), run in the one
// queue like every other modal loop.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <cstring>

#include "platform/dialog/controls.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

OpenFileNameHook g_hook = nullptr;

// One filter pair of the caller's, as the file dialog offers it.
struct FileFilter {
    QString name;          // what the dialog's list of filters shows
    QStringList patterns;  // the caller's patterns, "*.*" made "*"
    // The pair names DOS program types: programs here carry no extension,
    // so executable files and desktop entries show as well.
    bool programs = false;
};

bool IsProgramPattern(const QString& pattern) {
    static const QStringList kinds{"*.exe", "*.com", "*.bat", "*.pif"};
    return kinds.contains(pattern, Qt::CaseInsensitive);
}

// "*.*" meant every file on Windows; here many files have no dot, so it
// becomes "*".
std::vector<FileFilter> TranslateFilters(const char* pairs) {
    std::vector<FileFilter> filters;
    if (!pairs)
        return filters;
    for (const char* p = pairs; *p;) {
        FileFilter filter;
        filter.name = QString::fromUtf8(p);
        p += std::strlen(p) + 1;
        if (!*p)
            break;
        for (QString pattern : QString::fromUtf8(p).split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty() && !filter.patterns.contains(pattern))
                filter.patterns << pattern;
            filter.programs = filter.programs || IsProgramPattern(pattern);
        }
        p += std::strlen(p) + 1;
        filters.push_back(filter);
    }
    return filters;
}

// The dialog's own name filter cannot ask whether a file may be run, so a
// programs filter lets the dialog list every file and this model keeps
// the directories, the programs, the desktop entries and the files that
// match the caller's patterns.
class ProgramFilesModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void Use(const FileFilter* filter) {
        filter_ = filter && filter->programs ? filter : nullptr;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!filter_ || !files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        if (info.isDir())
            return true;
        const QString name = info.fileName();
        return name.endsWith(u".desktop") || QDir::match(filter_->patterns, name) ||
               (info.isFile() && info.isExecutable());
    }

private:
    const FileFilter* filter_ = nullptr;
};

// Which of the filters the dialog names; it may name one without the
// patterns it hides.
qsizetype FilterIndex(const QStringList& filters, const QString& named) {
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == named || filters[i].startsWith(named + QStringLiteral(" (")))
            return i;
    return -1;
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
    const std::vector<FileFilter> translated = TranslateFilters(ofn->lpstrFilter);
    QStringList filters;
    for (const FileFilter& f : translated)
        filters << QStringLiteral("%1 (%2)").arg(f.name, f.programs ? QStringLiteral("*") : f.patterns.join(u' '));
    if (!filters.isEmpty()) {
        auto programsOnly = [&](const QString& chosen) {
            auto* model = static_cast<ProgramFilesModel*>(dialog->proxyModel());
            qsizetype i = FilterIndex(filters, chosen);
            model->Use(i >= 0 ? &translated[static_cast<std::size_t>(i)] : nullptr);
        };
        // The dialog's own widgets are needed to filter by more than names;
        // a programs filter shows only its name, since its pattern is "*".
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setProxyModel(new ProgramFilesModel(dialog));
        dialog->setNameFilters(filters);
        QObject::connect(dialog.data(), &QFileDialog::filterSelected, dialog.data(), programsOnly);
        int index = ofn->nFilterIndex > 0 ? static_cast<int>(ofn->nFilterIndex) - 1 : 0;
        QString first = filters.value(index, filters.front());
        dialog->selectNameFilter(first);
        programsOnly(first);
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
    if (qsizetype i = FilterIndex(filters, filter); i >= 0)
        ofn->nFilterIndex = static_cast<DWORD>(i + 1);
    return TRUE;
}

}  // namespace platform
