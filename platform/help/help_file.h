// A help file on disk: a folder named after the file ("Qorn.hlp" is qorn/)
// holding topics.json, the contents page and one HTML page per topic.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace platform::detail {

struct HelpTopic {
    int context = -1;  // the number programs ask for; -1: reached by links and keywords only
    QString file;      // relative to the help file's folder
    QString title;
    QStringList keywords;
    QString text;      // the page's words, without its markup, for the search
};

struct HelpFile {
    QString name;       // as the program named it, e.g. "Qorn.hlp"
    QString directory;  // absolute
    QString title;      // the viewer's caption, e.g. "Quorlane Help"
    QString contents;   // the contents page, relative to `directory`
    std::vector<HelpTopic> topics;

    QUrl UrlOf(const QString& file) const;
    const HelpTopic* FindContext(int context) const;
};

// Where help files are looked for, in order: $QORN_HELP_DIR, the source
// tree's help/ when the program runs from its build tree, the installed
// help (share/quorlane/help beside the program's bin/), then quorlane/help
// under $XDG_DATA_HOME and $XDG_DATA_DIRS.
QStringList HelpSearchPath();

// The folder of the help file `name` (only its base name counts, without
// ".hlp", in any case), or an empty text when no folder of the search path
// holds it.
QString FindHelpDirectory(const QString& name);

// Reads topics.json of `directory`. On failure `error` says what is wrong.
bool LoadHelpFile(const QString& name, const QString& directory, HelpFile* file, QString* error);

}  // namespace platform::detail
