/*
 * Shows one help file at a time in a window with a toolbar, a page browser and a search panel that
 * can be hidden. The Show methods go through Open, which finds and loads the file, stores it in
 * `files_`, makes it current and fills the search list; they then point the browser at a page. The
 * browser reports each new page back to NoteSourceChanged, which moves `current_` to the file the
 * page belongs to and refreshes the caption. A failure ends in ShowMessage, which sets `current_`
 * to -1 and so turns off contents and search. Typing in the search field only hides and shows rows
 * already in the list.
 */
#include "platform/help/help_viewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace platform::detail {

namespace {

// No colours here: text, background and links come from the palette, so
// the pages follow a dark theme.
const char kPageStyle[] =
    "h1 { font-size: x-large; font-weight: bold; }"
    "h2 { font-size: large; font-weight: bold; }"
    "kbd { font-family: monospace; font-weight: bold; }"
    "code { font-family: monospace; }";

// Set on both kinds of row: the page to open, relative to the help file's folder.
constexpr int kTopicRole = Qt::UserRole;
// Set on keyword rows alone; FilterKeywords tells the two kinds of row apart by whether this role
// holds a value.
constexpr int kKeywordRole = Qt::UserRole + 1;
// A row that finds its topic by the page's words rather than a keyword.
constexpr int kPageTextRole = Qt::UserRole + 2;
// Kept apart from the row's text because FilterKeywords overwrites the text of a page row with an
// excerpt.
constexpr int kTitleRole = Qt::UserRole + 3;
// How much of the page shows on either side of the word found.
constexpr int kContextChars = 30;

// The words of the search, each of which a page must hold.
QStringList SearchWords(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// "Title: “…the words around the first one found…”", so that the row
// shows why the page was found.
QString PageRowText(const QString& title, const QString& page, const QString& word) {
    // The word must occur in the page; FilterKeywords calls this only after finding every word
    // there.
    const qsizetype at = page.indexOf(word, 0, Qt::CaseInsensitive);
    // The sizes are signed, so a word near the start gives a negative number that is raised to 0.
    // For a five-letter word at 50 in a page of 200 characters, `from` is 20 and `to` is 85; for
    // the same word at 10, `from` is 0 and no leading ellipsis is added.
    const qsizetype from = std::max<qsizetype>(0, at - kContextChars);
    const qsizetype to = std::min<qsizetype>(page.size(), at + word.size() + kContextChars);
    QString context = page.mid(from, to - from);
    if (from > 0)
        context.prepend(QChar(0x2026));
    if (to < page.size())
        context.append(QChar(0x2026));
    // Both values go into one arg() call, so a "%2" inside a title is left as it is and not filled
    // in.
    return QStringLiteral("%1: \u201c%2\u201d").arg(title, context);
}

// Builds an action owned by `owner`. The theme's icon is used when there is one, otherwise the
// style's standard picture. Shortcuts work only once the action has been added to a widget, which
// the toolbar does for the callers here.
QAction* MakeAction(QWidget* owner, const QString& text, const QString& themeIcon,
                    QStyle::StandardPixmap fallback, const QList<QKeySequence>& keys,
                    const char* objectName) {
    auto* action = new QAction(QIcon::fromTheme(themeIcon, owner->style()->standardIcon(fallback)),
                               text, owner);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcuts(keys);
    // The text without its mnemonic mark plus the first shortcut, so "&Contents" becomes something
    // like "Contents (Alt+Home)". A platform may bind no key to Back or Forward; then Qt's own
    // tooltip, made from the text, stays.
    if (!keys.isEmpty())
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(QLatin1Char('&')),
                                                          keys.first().toString(QKeySequence::NativeText)));
    return action;
}

}  // namespace

// Creates the widgets first, connects them next and calls SetCurrentFile last, because that call
// reaches the actions, the panel, the list and the browser.
HelpViewer::HelpViewer() {
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QCoreApplication::translate("HelpViewer", "Help"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("help-browser")));

    contentsAction_ = MakeAction(this, QCoreApplication::translate("HelpViewer", "&Contents"),
                                 QStringLiteral("help-contents"), QStyle::SP_FileDialogListView, {QKeySequence(Qt::ALT | Qt::Key_Home)},
                                 "helpContents");
    searchAction_ = MakeAction(this, QCoreApplication::translate("HelpViewer", "&Search"), QStringLiteral("edit-find"),
                               QStyle::SP_FileDialogContentsView, {QKeySequence::Find}, "helpSearch");
    searchAction_->setCheckable(true);
    backAction_ = MakeAction(this, QCoreApplication::translate("HelpViewer", "&Back"), QStringLiteral("go-previous"),
                             QStyle::SP_ArrowBack, QKeySequence::keyBindings(QKeySequence::Back),
                             "helpBack");
    forwardAction_ = MakeAction(this, QCoreApplication::translate("HelpViewer", "&Forward"), QStringLiteral("go-next"),
                                QStyle::SP_ArrowForward,
                                QKeySequence::keyBindings(QKeySequence::Forward), "helpForward");
    auto* closeAction = new QAction(QCoreApplication::translate("HelpViewer", "Close"), this);
    // Esc closes the window as it closes a dialog.
    closeAction->setShortcuts(QKeySequence::keyBindings(QKeySequence::Close) << QKeySequence(Qt::Key_Escape));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // This action is on no toolbar, so it has to be added to the window itself for its shortcuts
    // to work.
    addAction(closeAction);

    auto* toolBar = addToolBar(QCoreApplication::translate("HelpViewer", "Navigation"));
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(contentsAction_);
    toolBar->addAction(searchAction_);
    toolBar->addAction(backAction_);
    toolBar->addAction(forwardAction_);

    searchPanel_ = new QWidget;
    searchPanel_->setObjectName(QStringLiteral("helpSearchPanel"));
    auto* label = new QLabel(QCoreApplication::translate("HelpViewer",
                                                         "&Type a word, or choose one from the list:"));
    label->setWordWrap(true);
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("helpSearchField"));
    searchField_->setClearButtonEnabled(true);
    // The buddy makes the label's mnemonic, Alt+T in the English text, move the focus to the
    // field.
    label->setBuddy(searchField_);
    keywordList_ = new QListWidget;
    keywordList_->setObjectName(QStringLiteral("helpKeywordList"));
    keywordList_->setUniformItemSizes(true);
    displayButton_ = new QPushButton(QCoreApplication::translate("HelpViewer", "&Display"));
    displayButton_->setObjectName(QStringLiteral("helpDisplay"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(displayButton_);
    auto* searchLayout = new QVBoxLayout(searchPanel_);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    searchLayout->setContentsMargins(margin, margin / 2, 0, margin / 2);
    searchLayout->addWidget(label);
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(keywordList_, 1);
    searchLayout->addLayout(buttonRow);
    searchPanel_->hide();

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links with a scheme such as http open in the desktop's own program; help pages on disk stay
    // in this browser.
    browser_->setOpenExternalLinks(true);
    // A default style sheet affects only HTML set after it, so it has to be in place before the
    // first page is loaded.
    browser_->document()->setDefaultStyleSheet(QString::fromLatin1(kPageStyle));

    auto* splitter = new QSplitter;
    splitter->addWidget(searchPanel_);
    splitter->addWidget(browser_);
    // Extra width goes to the page when the window grows; the search panel keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);

    // Sizes follow the font, so the window suits any scale factor.
    const QFontMetrics fm = fontMetrics();
    // The shares of 30 and 70 average characters add up to the window width of 100 set next.
    splitter->setSizes({fm.averageCharWidth() * 30, fm.averageCharWidth() * 70});
    resize(fm.averageCharWidth() * 100, fm.lineSpacing() * 34);

    connect(contentsAction_, &QAction::triggered, this, [this] {
        if (current_ >= 0)
            browser_->setSource(files_[current_].UrlOf(files_[current_].contents));
    });
    connect(searchAction_, &QAction::toggled, this, &HelpViewer::SetSearchVisible);
    connect(backAction_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forwardAction_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, backAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::NoteSourceChanged);
    connect(searchField_, &QLineEdit::textChanged, this, &HelpViewer::FilterKeywords);
    connect(searchField_, &QLineEdit::returnPressed, this, &HelpViewer::OpenSelectedKeyword);
    connect(keywordList_, &QListWidget::itemActivated, this, &HelpViewer::OpenSelectedKeyword);
    // Follows moves of the current row by mouse or arrow keys; FilterKeywords sets the button
    // itself after each filtering.
    connect(keywordList_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { displayButton_->setEnabled(item != nullptr); });
    connect(displayButton_, &QPushButton::clicked, this, &HelpViewer::OpenSelectedKeyword);
    searchField_->installEventFilter(this);

    // The browser signals these states only when its history changes, so the start state is set by
    // hand.
    backAction_->setEnabled(false);
    forwardAction_->setEnabled(false);
    // `current_` is already -1 here, but SetCurrentFile still disables the actions and hides the
    // panel for any negative index.
    SetCurrentFile(-1);
}

// Loads the page without showing the window; that is left to Present, as in the other Show
// methods.
bool HelpViewer::ShowContents(const QString& name) {
    const HelpFile* file = Open(name);
    if (!file)
        return false;
    browser_->setSource(file->UrlOf(file->contents));
    return true;
}

bool HelpViewer::ShowContext(const QString& name, std::uintptr_t context) {
    const HelpFile* file = Open(name);
    if (!file)
        return false;
    // The range is checked before the cast because a larger number would be cut down to a wrong
    // topic: with a 64-bit argument, 4294967297 would become 1. The cast value is never negative,
    // so the -1 of topics without a number is never asked for.
    const HelpTopic* topic = context <= INT_MAX ? file->FindContext(static_cast<int>(context)) : nullptr;
    if (!topic) {
        // The link works although ShowMessage leaves no file current: the file stays in `files_`,
        // and NoteSourceChanged makes it current again when the contents page loads. Filling all
        // three places in one arg() call keeps percent signs in the name from being taken as
        // places.
        ShowMessage(QCoreApplication::translate("HelpViewer", "Topic not found"),
                    QCoreApplication::translate("HelpViewer",
                                                "<p>The help file “%1” has no topic for this part of the program "
                                                "(topic number %2).</p><p><a href=\"%3\">Show the contents</a></p>")
                        .arg(name.toHtmlEscaped(), QString::number(context),
                             file->UrlOf(file->contents).toString().toHtmlEscaped()));
        // False even though the file was opened: the caller learns that the topic is missing while
        // the reader sees the message.
        return false;
    }
    browser_->setSource(file->UrlOf(topic->file));
    return true;
}

bool HelpViewer::ShowSearch(const QString& name, const QString& key) {
    const HelpFile* file = Open(name);
    if (!file)
        return false;
    // The page beside the keywords belongs to the same file.
    const QUrl shown = browser_->source();
    // A page from the same folder is left alone, so opening the search does not lose the reader's
    // place.
    if (!shown.isLocalFile() || QFileInfo(shown.toLocalFile()).absolutePath() != file->directory)
        browser_->setSource(file->UrlOf(file->contents));
    // Must come after Open, since a failed Open hides the panel again through SetCurrentFile(-1).
    SetSearchVisible(true);
    searchField_->setText(key);
    // setText signals only a changed text, so the filter is also run directly for a key that is
    // already in the field.
    FilterKeywords(key);
    searchField_->setFocus(Qt::OtherFocusReason);
    // With the key selected, the next letter typed replaces it.
    searchField_->selectAll();
    return true;
}

void HelpViewer::Present() {
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// Finds, loads and makes current the help file `name`, or shows a message and returns null. The
// pointer goes into `files_`, so it holds only until the next Open, which may overwrite the entry
// or move the whole vector.
const HelpFile* HelpViewer::Open(const QString& name) {
    const QString directory = FindHelpDirectory(name);
    if (directory.isEmpty()) {
        QString places;
        for (const QString& dir : HelpSearchPath())
            places += QStringLiteral("<li>%1</li>").arg(QDir::toNativeSeparators(dir).toHtmlEscaped());
        ShowMessage(QCoreApplication::translate("HelpViewer", "Help is not available"),
                    QCoreApplication::translate("HelpViewer",
                                                "<p>The help file “%1” could not be found.</p>"
                                                "<p>These folders were searched:</p><ul>%2</ul>"
                                                "<p>Reinstalling the program puts its help files back.</p>")
                        .arg(name.isEmpty() ? QCoreApplication::translate("HelpViewer", "(no name)") : name.toHtmlEscaped(),
                             places));
        return nullptr;
    }
    // Loaded into a local first, so a damaged file does not overwrite the copy that an earlier
    // call stored.
    HelpFile loaded;
    QString error;
    if (!LoadHelpFile(name, directory, &loaded, &error)) {
        ShowMessage(QCoreApplication::translate("HelpViewer", "Help is not available"),
                    QCoreApplication::translate("HelpViewer",
                                                "<p>The help file “%1” is damaged and cannot be shown.</p><p>%2</p>")
                        .arg(name.toHtmlEscaped(), error.toHtmlEscaped()));
        return nullptr;
    }
    // Read afresh each time, so an updated file shows without a restart.
    auto same = std::find_if(files_.begin(), files_.end(),
                             [&](const HelpFile& f) { return f.directory == loaded.directory; });
    int index;
    // Entries are matched by directory rather than by name, and replaced in place, so the indexes
    // of the other files stay valid.
    if (same != files_.end()) {
        *same = std::move(loaded);
        index = static_cast<int>(same - files_.begin());
    } else {
        files_.push_back(std::move(loaded));
        index = static_cast<int>(files_.size()) - 1;
    }
    SetCurrentFile(index);
    // Needed when the same file is reopened: SetCurrentFile refills the list only for a changed
    // index, and the rows would still show the topics of the replaced copy.
    FillKeywordList();
    return &files_[index];
}

// The heading is plain text and is escaped here; `bodyHtml` goes in as markup, so callers must
// escape the names and errors they put into it.
void HelpViewer::ShowMessage(const QString& heading, const QString& bodyHtml) {
    SetCurrentFile(-1);
    browser_->setHtml(QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>%2</body></html>")
                          .arg(heading.toHtmlEscaped(), bodyHtml));
    // setHtml does not report a new source, so NoteSourceChanged does not run and the caption is
    // updated here. It takes the heading from the title element, as in "Topic not found - Help".
    UpdateTitle();
}

// Takes an index into `files_`, or -1 for no file. Everything that depends on a file follows from
// here: the two actions, the panel and the list.
void HelpViewer::SetCurrentFile(int index) {
    const bool changed = index != current_;
    current_ = index;
    contentsAction_->setEnabled(index >= 0);
    searchAction_->setEnabled(index >= 0);
    if (index < 0)
        SetSearchVisible(false);
    // A move between pages of the same file skips the refill, which keeps the rows and the chosen
    // one. A negative index goes through so that the list is emptied.
    if (changed || index < 0)
        FillKeywordList();
}

// Rebuilds the rows in an order FilterKeywords relies on: keywords first, then one row for each
// topic, then the "No topics found" row. The rows hold copies of the strings, so they do not
// depend on `files_` staying where it is.
void HelpViewer::FillKeywordList() {
    keywordList_->clear();
    // clear() has just deleted the item, so the pointer must not be kept; FilterKeywords can still
    // run on the empty list.
    noTopicsItem_ = nullptr;
    if (current_ < 0)
        return;
    struct Entry {
        QString keyword;
        const HelpTopic* topic;
    };
    std::vector<Entry> entries;
    for (const HelpTopic& topic : files_[current_].topics) {
        for (const QString& keyword : topic.keywords)
            entries.push_back({keyword, &topic});
    }
    // Sorting without regard to case brings equal keywords together, which the comparison with the
    // neighbours below depends on. "Print" of topic "Printing" and "print" of "Page setup" become
    // "print – Page setup" and "Print – Printing", in the order of their titles.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int byKeyword = QString::localeAwareCompare(a.keyword.toCaseFolded(), b.keyword.toCaseFolded());
        return byKeyword != 0 ? byKeyword < 0 : a.topic->title < b.topic->title;
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // A keyword shared by several topics names the topic, so the rows can
        // be told apart.
        const bool shared = (i > 0 && entries[i - 1].keyword.compare(e.keyword, Qt::CaseInsensitive) == 0) ||
                            (i + 1 < entries.size() &&
                             entries[i + 1].keyword.compare(e.keyword, Qt::CaseInsensitive) == 0);
        auto* item = new QListWidgetItem(shared ? QStringLiteral("%1 – %2").arg(e.keyword, e.topic->title)
                                                : e.keyword);
        item->setData(kTopicRole, e.topic->file);
        // The bare keyword, because the row's text may also carry the title, which must not count
        // as a match.
        item->setData(kKeywordRole, e.keyword);
        item->setToolTip(e.topic->title);
        keywordList_->addItem(item);
    }
    // After the keywords, one row a topic that shows when the words typed
    // are on its page but in none of its keywords.
    for (const HelpTopic& topic : files_[current_].topics) {
        auto* item = new QListWidgetItem(topic.title);
        item->setData(kTopicRole, topic.file);
        item->setData(kPageTextRole, topic.text);
        item->setData(kTitleRole, topic.title);
        item->setToolTip(topic.title);
        item->setHidden(true);
        keywordList_->addItem(item);
    }
    // Said in the list itself, where the reader's eyes (and a screen
    // reader) are; it cannot be chosen.
    noTopicsItem_ = new QListWidgetItem(QCoreApplication::translate("HelpViewer", "No topics found"));
    noTopicsItem_->setFlags(Qt::NoItemFlags);
    noTopicsItem_->setHidden(true);
    keywordList_->addItem(noTopicsItem_);
    // Applies what is already in the field, so a search survives a change of file.
    FilterKeywords(searchField_->text());
}

// Hides the rows that do not match and chooses one to open. A keyword must hold the typed text as
// one phrase, while a page needs each word somewhere, in any order and also inside longer words.
// With an empty text every keyword row shows and no page row does.
void HelpViewer::FilterKeywords(const QString& text) {
    const QString wanted = text.simplified();
    const QStringList words = SearchWords(wanted);
    QListWidgetItem* first = nullptr;
    QListWidgetItem* prefix = nullptr;
    // Complete before the first page row is reached, because FillKeywordList puts all keyword rows
    // ahead of them. Mixing the two would list a topic twice.
    QSet<QString> byKeyword;  // the topics a keyword shown leads to
    for (int i = 0; i < keywordList_->count(); ++i) {
        QListWidgetItem* item = keywordList_->item(i);
        if (item == noTopicsItem_)
            continue;
        const QString topic = item->data(kTopicRole).toString();
        bool match;
        if (item->data(kKeywordRole).isValid()) {
            const QString keyword = item->data(kKeywordRole).toString();
            match = keyword.contains(wanted, Qt::CaseInsensitive);
            if (match)
                byKeyword.insert(topic);
            if (match && !prefix && keyword.startsWith(wanted, Qt::CaseInsensitive))
                prefix = item;
        } else {
            const QString page = item->data(kPageTextRole).toString();
            match = !words.isEmpty() && !byKeyword.contains(topic) &&
                    std::all_of(words.begin(), words.end(),
                                [&](const QString& w) { return page.contains(w, Qt::CaseInsensitive); });
            if (match)
                item->setText(PageRowText(item->data(kTitleRole).toString(), page, words.first()));
        }
        item->setHidden(!match);
        if (match && !first)
            first = item;
    }
    if (noTopicsItem_)
        noTopicsItem_->setHidden(first != nullptr);
    // A keyword that begins with the text wins over an earlier one that merely contains it: for
    // "set", "Setup" is chosen although "page setup" stands above it.
    QListWidgetItem* chosen = prefix ? prefix : first;
    keywordList_->setCurrentItem(chosen);
    if (chosen)
        keywordList_->scrollToItem(chosen);
    // Set directly as well, because no signal comes when the current row stays the same, for
    // example none before and none after.
    displayButton_->setEnabled(chosen != nullptr);
}

void HelpViewer::OpenSelectedKeyword() {
    QListWidgetItem* item = keywordList_->currentItem();
    // With no match there is no current row, so Enter in the field does nothing.
    if (!item || item->isHidden() || current_ < 0)
        return;
    browser_->setSource(files_[current_].UrlOf(item->data(kTopicRole).toString()));
}

// Called both by the search action and by code. setChecked comes back here through the toggled
// signal, but by then the action agrees with `visible`, so it goes no deeper.
void HelpViewer::SetSearchVisible(bool visible) {
    searchPanel_->setVisible(visible);
    if (searchAction_->isChecked() != visible)
        searchAction_->setChecked(visible);
    if (visible)
        searchField_->setFocus(Qt::OtherFocusReason);
    else if (searchPanel_->isAncestorOf(focusWidget()))
        browser_->setFocus(Qt::OtherFocusReason);
}

// Gives "Printing - Quorlane Help" for a page titled "Printing", and the file's title alone when
// the page has none or bears the same one.
void HelpViewer::UpdateTitle() {
    const QString page = browser_->documentTitle();
    const QString file =
        current_ >= 0 ? files_[current_].title : QCoreApplication::translate("HelpViewer", "Help");
    setWindowTitle(page.isEmpty() || page == file ? file : QStringLiteral("%1 - %2").arg(page, file));
}

void HelpViewer::NoteSourceChanged(const QUrl& url) {
    // Back, Forward and links may lead into another help file.
    if (url.isLocalFile()) {
        // Compares the page's own folder, so "/help/qorn/print.html" belongs to the file whose
        // directory is "/help/qorn". A folder that no opened file has leaves `current_` unchanged.
        const QString dir = QFileInfo(url.toLocalFile()).absolutePath();
        for (size_t i = 0; i < files_.size(); ++i) {
            if (files_[i].directory == dir) {
                SetCurrentFile(static_cast<int>(i));
                break;
            }
        }
    }
    UpdateTitle();
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    // The list is driven from the search field, so typing and choosing need
    // no change of focus.
    if (watched == searchField_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // Sends a copy to the list, which moves its current row; returning true keeps the key
            // from the field. Enter still goes to the field, whose returnPressed opens the row
            // chosen this way.
            QKeyEvent copy(key->type(), key->key(), key->modifiers());
            QCoreApplication::sendEvent(keywordList_, &copy);
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// While a message is shown `current_` is -1, so a change of theme does not replace the message
// with a page.
void HelpViewer::changeEvent(QEvent* event) {
    // Link colours are taken from the palette when a page is read, so a
    // change of theme reads the page again.
    if (event->type() == QEvent::PaletteChange && current_ >= 0 && !browser_->source().isEmpty())
        browser_->reload();
    QMainWindow::changeEvent(event);
}

}  // namespace platform::detail
