#include "platform/text/translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/program_files/program_files.h"

namespace platform {

namespace {

struct Catalogues {
    bool chosen = false;
    std::optional<std::vector<std::string>> testLanguages;
    std::unique_ptr<QTranslator> ours;
    std::string language;  // of `ours`; "" for English
    // Keyed by context, a 0x04 and the English text. The map's nodes never
    // move, so the texts handed out stay where they are.
    std::unordered_map<std::string, std::string> texts;
    QTranslator* installed = nullptr;  // `ours`, as the application has it
    std::unique_ptr<QTranslator> toolkit;
};

Catalogues& State() {
    static auto* state = new Catalogues;  // lives as long as the process
    return *state;
}

// "de-DE" and "de_DE" name the same thing; catalogues use the second.
std::vector<std::string> UserLanguages() {
    Catalogues& s = State();
    if (s.testLanguages)
        return *s.testLanguages;
    std::vector<std::string> languages;
    for (QString name : QLocale::system().uiLanguages()) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        languages.push_back(name.toStdString());
    }
    return languages;
}

// The program's texts are English: a user who puts English before another
// language gets English, even where a catalogue of that other one exists.
bool IsEnglish(const std::string& language) {
    return language.empty() || language == "C" || language == "POSIX" || language.starts_with("en");
}

std::unique_ptr<QTranslator> LoadCatalogue(const QString& prefix, const std::string& language,
                                           const std::vector<std::string>& dirs) {
    auto translator = std::make_unique<QTranslator>();
    for (const std::string& dir : dirs) {
        // QTranslator::load takes "quorlane_de_DE" down to "quorlane_de"
        // itself, and would go on to a bare "quorlane.qm": none is shipped.
        if (translator->load(prefix + QString::fromStdString(language), QString::fromStdString(dir)))
            return translator;
    }
    return nullptr;
}

void ChooseCatalogues() {
    Catalogues& s = State();
    if (s.chosen)
        return;
    s.chosen = true;
    const std::vector<std::string> dirs = text::TranslationSearchPath();
    for (const std::string& language : UserLanguages()) {
        if (IsEnglish(language))
            break;
        if (auto translator = LoadCatalogue(QStringLiteral("quorlane_"), language, dirs)) {
            s.ours = std::move(translator);
            s.language = s.ours->language().toStdString();
            if (s.language.empty())
                s.language = language;
            return;
        }
    }
}

}  // namespace

const char* Translate(const char* context, const char* english) {
    if (!english || !*english)
        return english;
    Catalogues& s = State();
    ChooseCatalogues();
    if (!s.ours)
        return english;
    std::string key = std::string(context ? context : "") + '\x04' + english;
    auto found = s.texts.find(key);
    if (found == s.texts.end()) {
        const QString translated = s.ours->translate(context ? context : "", english);
        found = s.texts.emplace(std::move(key), translated.isEmpty() ? std::string(english) : translated.toStdString())
                    .first;
    }
    return found->second.c_str();
}

namespace text {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        std::size_t at = i + 1;
        std::size_t number = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9')
            number = number * 10 + static_cast<std::size_t>(format[at++] - '0');
        const bool positional = number > 0 && at + 1 < format.size() && format[at] == '$' && format[at + 1] == 's';
        if (format[i + 1] == '%') {
            out += '%';
            i += 1;
        } else if (format[i + 1] == 's') {
            if (next < args.size())
                out += args.begin()[next];
            ++next;
            i += 1;
        } else if (positional) {
            if (number <= args.size())
                out += args.begin()[number - 1];
            i = at + 1;
        } else {
            out += '%';
        }
    }
    return out;
}

std::vector<std::string> TranslationSearchPath() {
    std::vector<std::string> dirs;
    const QString override = qEnvironmentVariable("QORN_TRANSLATIONS_DIR");
    if (!override.isEmpty())
        dirs.push_back(override.toStdString());
#ifdef QORN_BUILD_TRANSLATIONS_DIR
    if (RunningFromBuildTree())
        dirs.push_back(QORN_BUILD_TRANSLATIONS_DIR);
#endif
    // Installed, the catalogues lie where the install put them from the
    // program's own folder, whatever prefix the install was given.
    const QString installed = InstalledBesideProgram(QORN_TRANSLATIONS_FROM_BIN);
    if (!installed.isEmpty())
        dirs.push_back(installed.toStdString());
    return dirs;
}

bool HasTranslation(const char* context, const char* english) {
    ChooseCatalogues();
    const Catalogues& s = State();
    return s.ours && !s.ours->translate(context ? context : "", english).isEmpty();
}

std::string SpokenLanguage() {
    ChooseCatalogues();
    return State().language;
}

bool UserLanguageIsRightToLeft() {
    for (const std::string& language : UserLanguages()) {
        if (IsEnglish(language))
            return false;
        return QLocale(QString::fromStdString(language)).textDirection() == Qt::RightToLeft;
    }
    return false;
}

void InstallApplicationTranslations() {
    Catalogues& s = State();
    ChooseCatalogues();
    if (s.installed)
        QCoreApplication::removeTranslator(s.installed);
    s.installed = s.ours.get();
    if (s.installed)
        QCoreApplication::installTranslator(s.installed);
    if (s.toolkit) {
        QCoreApplication::removeTranslator(s.toolkit.get());
        s.toolkit.reset();
    }
    const std::vector<std::string> dirs{QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()};
    // Qt speaks the program's language; a program left in English by a
    // language it has no catalogue of still gets Qt's catalogue of it.
    std::vector<std::string> languages;
    if (!s.language.empty())
        languages.push_back(s.language);
    else
        languages = UserLanguages();
    for (const std::string& language : languages) {
        if (IsEnglish(language))
            break;
        if (auto translator = LoadCatalogue(QStringLiteral("qtbase_"), language, dirs)) {
            s.toolkit = std::move(translator);
            QCoreApplication::installTranslator(s.toolkit.get());
            return;
        }
    }
}

void SetUserLanguagesForTesting(const std::vector<std::string>& languages) {
    Catalogues& s = State();
    if (languages.empty())
        s.testLanguages.reset();
    else
        s.testLanguages = languages;
    s.chosen = false;
    if (s.installed && QCoreApplication::instance())
        QCoreApplication::removeTranslator(s.installed);
    s.installed = nullptr;
    s.ours.reset();
    s.language.clear();
    // Texts handed out before stay valid: their map is kept, never freed.
    static auto* earlier = new std::vector<std::unordered_map<std::string, std::string>>;
    earlier->push_back(std::move(s.texts));
    s.texts.clear();
    if (QCoreApplication::instance())
        InstallApplicationTranslations();
}

}  // namespace text

}  // namespace platform
