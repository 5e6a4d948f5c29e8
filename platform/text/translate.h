// Texts the user reads, in the user's language. The English text is the key
// of every translation, so a text without one shows as it always did.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text in the language the program speaks, as UTF-8; the English text
// itself when no catalogue has it. `context` names the room the text belongs
// to, the same in every call for one room. The pointer stays valid for the
// whole process. A format string is translated first and formatted after,
// so a translation may move its arguments (%1$s).
const char* Translate(const char* context, const char* english);

}  // namespace platform

namespace platform::text {

// A translated format with texts put in: each "%s" takes the next argument,
// "%2$s" the second whatever its place, "%%" is a "%". Unlike snprintf it
// never cuts the result, and an argument is never read as a format.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

// The catalogues are those of the first of the user's languages (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG, as every Qt program reads them) that the
// program has one for. They are looked for beside the program: in
// $QORN_TRANSLATIONS_DIR, in the build tree when the program runs from it,
// then in share/quorlane/translations of its own install.
std::vector<std::string> TranslationSearchPath();

// Whether the catalogue of the language spoken holds a translation of the
// text, even one the same as the English.
bool HasTranslation(const char* context, const char* english);

// The language the program's texts are in ("de", "fr"), or "" for English.
std::string SpokenLanguage();

// Whether the user's first language is written from right to left: then
// the windows are laid out from the right.
bool UserLanguageIsRightToLeft();

// Puts the catalogues into the running application: the program's, for
// the layer's Qt code (QCoreApplication::translate), and Qt's own in the
// same language (its file dialog, the buttons of message boxes, key names).
void InstallApplicationTranslations();

// Tests: speaks `languages` (in order of preference) from now on, as if the
// user had set them; an empty list goes back to the user's own.
void SetUserLanguagesForTesting(const std::vector<std::string>& languages);

}  // namespace platform::text
