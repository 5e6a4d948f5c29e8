/*
 * Finds the folder of a help file and reads its manifest into memory. A name as the program gives
 * it is cut down to a base name, which FindHelpDirectory looks for in the folders of
 * HelpSearchPath, in order. LoadHelpFile then parses the manifest in the folder it is given and
 * reads the text of each topic's page, so that later searches need no disk access. The resulting
 * HelpFile answers lookups by context number and turns page names into URLs.
 */
#include "platform/help/help_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "platform/program_files/program_files.h"

namespace platform::detail {

namespace {

const char kManifest[] = "topics.json";

// Appends the user's data folder first and then the shared ones in their listed order. An empty
// variable counts as unset, so the usual defaults apply: with XDG_DATA_DIRS empty,
// /usr/local/share comes before /usr/share.
void AppendDataDirs(QStringList* dirs) {
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    dirs->append(home + QStringLiteral("/quorlane/help"));
    QString shared = qEnvironmentVariable("XDG_DATA_DIRS");
    if (shared.isEmpty())
        shared = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : shared.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs->append(dir + QStringLiteral("/quorlane/help"));
}

// The program names its files the Windows way ("Qorn.hlp", perhaps with a
// directory); only the base name is used, so a name can never lead outside
// the help folders.
QString HelpBaseName(const QString& name) {
    // Both separators are cut, so "docs\Main.HLP" and "docs/Main.hlp" both give "Main".
    QString base = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (base.endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive))
        base.chop(4);
    // This has to follow the removal of the extension: "...hlp" becomes ".." only then.
    if (base == QStringLiteral(".") || base == QStringLiteral(".."))
        return {};
    return base;
}

}  // namespace

QUrl HelpFile::UrlOf(const QString& file) const {
    return QUrl::fromLocalFile(QDir(directory).filePath(file));
}

// Topics without a number carry -1, so a negative context matches nothing. When two topics share a
// number, the first in the manifest wins. The result points into topics and is valid only while
// that list is unchanged.
const HelpTopic* HelpFile::FindContext(int context) const {
    for (const HelpTopic& topic : topics) {
        if (topic.context == context && context >= 0)
            return &topic;
    }
    return nullptr;
}

// The order is the priority, since FindHelpDirectory takes the first match: the override, the
// source tree when running from a build, the installed help, then the data folders.
QStringList HelpSearchPath() {
    QStringList dirs;
    const QString override = qEnvironmentVariable("QORN_HELP_DIR");
    if (!override.isEmpty())
        dirs.append(override);
#ifdef QORN_SOURCE_HELP_DIR
    if (RunningFromBuildTree())
        dirs.append(QStringLiteral(QORN_SOURCE_HELP_DIR));
#endif
    // Installed, the help lies where the install put it from the program's
    // own folder, whatever prefix the install was given.
    const QString installed = InstalledBesideProgram(QORN_HELP_FROM_BIN);
    if (!installed.isEmpty())
        dirs.append(installed);
    AppendDataDirs(&dirs);
    // The first of two equal entries is kept, so the priority does not change.
    dirs.removeDuplicates();
    return dirs;
}

QString FindHelpDirectory(const QString& name) {
    const QString base = HelpBaseName(name);
    if (base.isEmpty())
        return {};
    for (const QString& dir : HelpSearchPath()) {
        // Listing the entries allows a match regardless of case on a case-sensitive file system. A
        // folder that does not exist gives an empty list and is passed over.
        const QStringList entries = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            if (entry.compare(base, Qt::CaseInsensitive) != 0)
                continue;
            const QString candidate = QDir(dir).absoluteFilePath(entry);
            // A folder with the right name but no manifest does not end the search; a later one
            // may still be taken.
            if (QFileInfo::exists(QDir(candidate).filePath(QString::fromLatin1(kManifest))))
                return candidate;
        }
    }
    return {};
}

namespace {

// The words a reader sees on the page, so that a search finds a topic by
// any of them and not by its markup: the body without its tags, with the
// entities the pages use read as their characters. Read without a GUI, as
// the manifest is. A page that cannot be read has none.
QString PageText(const QString& path) {
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(page.readAll());
    static const QRegularExpression head(QStringLiteral("<head[^>]*>.*</head>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression number(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    // The head goes first, with its content, or the page title and any styles would remain as text
    // once the tags are gone. Each tag becomes a space so that "<td>one</td><td>two</td>" does not
    // run together as "onetwo".
    text.remove(head).replace(tag, QStringLiteral(" "));
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        // "&#x41;" is read in base 16 and "&#65;" in base 10, and both give "A". Hex digits
        // without the x, as in "&#4a;", fail to convert and stay as they are.
        const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        if (ok)
            text.replace(m.captured(0), QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
    }
    // The ampersand comes last, so that "&amp;lt;" ends as the text "&lt;" and is not decoded a
    // second time to "<".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

}  // namespace

// Everything is gathered in a local result and moved to *file only at the end, so on failure *file
// is untouched and *error holds the message. On success *error is not written.
bool LoadHelpFile(const QString& name, const QString& directory, HelpFile* file, QString* error) {
    QFile manifest(QDir(directory).filePath(QString::fromLatin1(kManifest)));
    if (!manifest.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("HelpFile", "%1 cannot be read: %2")
                     .arg(manifest.fileName(), manifest.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(manifest.readAll(), &parseError);
    // Covers both text that does not parse and valid JSON whose top level is not an object.
    if (!doc.isObject()) {
        *error = QCoreApplication::translate("HelpFile", "%1 is damaged: %2")
                     .arg(manifest.fileName(), parseError.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    HelpFile result;
    result.name = name;
    result.directory = QDir(directory).absolutePath();
    result.title = root.value(QStringLiteral("title")).toString(QCoreApplication::translate("HelpViewer", "Help"));
    result.contents = root.value(QStringLiteral("contents")).toString();
    if (result.contents.isEmpty()) {
        *error = QCoreApplication::translate("HelpFile", "%1 names no contents page.").arg(manifest.fileName());
        return false;
    }
    for (const QJsonValue& value : root.value(QStringLiteral("topics")).toArray()) {
        const QJsonObject entry = value.toObject();
        HelpTopic topic;
        // A missing or non-numeric context becomes -1, which FindContext never returns; such a
        // topic can still be found by its keywords or text.
        topic.context = entry.value(QStringLiteral("context")).toInt(-1);
        topic.file = entry.value(QStringLiteral("file")).toString();
        topic.title = entry.value(QStringLiteral("title")).toString(topic.file);
        for (const QJsonValue& keyword : entry.value(QStringLiteral("keywords")).toArray()) {
            const QString text = keyword.toString().trimmed();
            if (!text.isEmpty())
                topic.keywords.append(text);
        }
        // An entry without a page has nothing to show and is dropped; one that is not an object
        // reads as empty and ends here too.
        if (topic.file.isEmpty())
            continue;
        // A page that cannot be read leaves the text empty, but the topic is kept with its title
        // and keywords.
        topic.text = PageText(QDir(directory).filePath(topic.file));
        result.topics.push_back(topic);
    }
    *file = std::move(result);
    return true;
}

}  // namespace platform::detail
