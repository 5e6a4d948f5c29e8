// The Program Item Properties dialog, and the routines that the other item
// dialogs (Copy Item to Shell, Create Group) share with it.
#pragma once

#include <string>

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

// Runs the dialog modally over the owner on the record, which it changes in
// place (Browse, a resolved executable and Change Icon change it at once, and
// Cancel does not undo them: a caller that must keep the record hands in a
// copy). A record without szFilespec is captioned "Create Program Item".
// True when the user accepted with OK.
bool EditItemProperties(HWND owner, ProgramItem* item);

// Fills the description, executable, parameters, working directory, Run
// Minimized and icon controls (100 to 104, 108) from the record.
void InitItemFields(HWND dialog, const ProgramItem* item);
// OK: resolves a newly typed executable first (the dialog stays open to
// show its icon), else stores the fields. True when the dialog may close.
bool AcceptItemFields(HWND dialog, ProgramItem* item);
// Browse: the chosen file is resolved and taken at once. True when taken.
bool BrowseItemFile(HWND dialog, ProgramItem* item);
// Resolves the file through its association and makes it the record's
// executable, with the associated program as the icon module when that is
// another file; the icon control shows the new icon. On failure the user is
// told why, over the control's dialog, and the record is unchanged.
bool AssociateItemFile(HWND iconControl, const std::string& file, ProgramItem* item);

// "There is no association for %s" with the file, and what FindExecutable's
// code says went wrong, over the owner.
void ShowNoAssociation(HWND owner, const std::string& file, std::intptr_t code);
// Its text.
std::string NoAssociationMessage(const std::string& file, std::intptr_t code);
// Why a file given by name cannot be used at all, from FindExecutable's
// code: it or its directory is missing, or it may not be read. Null when
// the file is there to be read.
const char* UnreachableFileReason(std::intptr_t code);

}  // namespace qorn
