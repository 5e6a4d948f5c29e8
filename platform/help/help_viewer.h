// The help viewer window: a browser on one help file at a time, with the
// contents, a keyword search and the usual back and forward.
#pragma once

#include <QMainWindow>
#include <vector>

#include "platform/help/help_file.h"

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextBrowser;

namespace platform::detail {

class HelpViewer : public QMainWindow {
    Q_OBJECT

public:
    HelpViewer();

    // Each returns false when the file or the topic is missing; the viewer
    // then shows a page that says so.
    bool ShowContents(const QString& name);
    bool ShowContext(const QString& name, std::uintptr_t context);
    bool ShowSearch(const QString& name, const QString& key);
    // Shows, restores and raises the window.
    void Present();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const HelpFile* Open(const QString& name);
    void ShowMessage(const QString& heading, const QString& bodyHtml);
    void SetCurrentFile(int index);
    void FillKeywordList();
    void FilterKeywords(const QString& text);
    void OpenSelectedKeyword();
    void SetSearchVisible(bool visible);
    void UpdateTitle();
    void NoteSourceChanged(const QUrl& url);

    QTextBrowser* browser_ = nullptr;
    QWidget* searchPanel_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QListWidget* keywordList_ = nullptr;
    QPushButton* displayButton_ = nullptr;
    QListWidgetItem* noTopicsItem_ = nullptr;  // owned by the list
    QAction* contentsAction_ = nullptr;
    QAction* searchAction_ = nullptr;
    QAction* backAction_ = nullptr;
    QAction* forwardAction_ = nullptr;
    std::vector<HelpFile> files_;  // every file opened so far, so links between them keep working
    int current_ = -1;             // index into files_, -1 while a message is shown
};

}  // namespace platform::detail
