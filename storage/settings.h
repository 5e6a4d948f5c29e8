// The per-group values that outlive a run: the window placement and the On
// Use choice in the settings file (a section per group name), and the
// protection settings in section Group of the group file.
#pragma once

#include <string>

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// Where the group window opens; CW_USEDEFAULT for every value not stored.
void LoadWindowPlacement(int* x, int* y, int* width, int* height);
// Writes the placement of a window in its normal state; a minimised or
// maximised window leaves the last normal placement stored. False (errno
// set) when the settings file refused the write.
bool SaveWindowPlacement(HWND window);
// Reads the On Use choice (and checks its menu item), the authority flags and
// the stored password into the group's record.
void LoadGroupSettings(HWND window);
// The authority flags and the stored password alone, from section Group of
// the group file: a new version of the file brings its own.
void LoadGroupProtection();
// What became of a save of the group settings.
struct SettingsSave {
    enum Outcome {
        kSaved,
        kGroupFileFailed,     // the group file refused the authority or the password
        kClearPasswordKept,   // a password the file holds in the clear could not be made a digest
        kSettingsFileFailed,  // the settings file refused the On Use choice
    };
    Outcome outcome = kSaved;
    int error = 0;  // errno of the refused write
    bool saved() const { return outcome == kSaved; }
};
// Writes the On Use choice, the authority flags and the password (a password
// still in the clear is turned into its digest first). The group file's
// flush is left to the item save that follows, the settings file's to
// FlushSettings. A clear password that could not be made a digest stays in
// the file as it was, and the next save tries again. When several things
// fail, the outcome is the first of the list above.
SettingsSave SaveGroupSettings(HWND window);
// The authority flags and the password as the group holds them, into
// section Group of a group file; false (errno set) when refused.
bool WriteGroupProtection(const char* file);
// What the user hears of kClearPasswordKept; the refused files are told
// by UnsavedGroupMessage and UnsavedSettingsMessage.
std::string ClearPasswordKeptMessage();
// The On Use choice alone, in the settings file; false (errno set) when
// the file refused it.
bool SaveOnUse();
// Writes the settings file's pending changes to the disk; false (errno set)
// when they could not be.
bool FlushSettings();
// "Unable to save the settings of the group ... in ...: why."
std::string UnsavedSettingsMessage(int error);
// Where the window's version of the group was kept beside its file while
// the user had no chance to hear it (a question cut short by the end of the
// session, or by a crash), for the next open to tell; "" forgets it.
void NoteKeptCopy(const std::string& path);
std::string KeptCopyNote();

}  // namespace qorn
