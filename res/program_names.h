// The names under which the program knows itself: its file, the caption of
// its windows and boxes, its version, its settings file and its window
// classes. Every
// room uses them, the item record included, so they sit with the resources.
#pragma once

namespace qorn {

// The program's own bare file name, where the logic names "the program".
inline constexpr const char* kProgramFileName = "qorn";
inline constexpr const char* kAppCaption = "Quorlane";
// What the About box and `qorn --version` say after the name.
inline constexpr const char* kProgramVersion = "1.3";
inline constexpr const char* kSettingsFile = "Quorlane.ini";
inline constexpr const char* kGroupClass = "Qorn";
inline constexpr const char* kItemClass = "QornItem";

}  // namespace qorn
