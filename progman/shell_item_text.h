// The texts that qorn-shell (or any server of the Shell service) answers,
// cut and read in place: the group list, and a group's item lines.
#pragma once

#include <string>
#include <vector>

#include "items/record/program_item.h"

namespace qorn {

// The group names of a "Groups" reply: one per line, without the "\r"
// before a line's end; runs of line ends give no empty names.
std::vector<std::string> SplitShellGroupNames(const char* text);

// Cuts a group's reply into lines in place and gives the description of each
// item line, ended where its closing quote stood. The first line names the
// group and is skipped; a line that does not begin with a quote, or whose
// description has no closing quote, is not listed.
std::vector<char*> CutShellItemLines(char* text);

// Fills the record from the rest of the line behind a description that
// CutShellItemLines gave: the first two words of the command line, the
// working directory, the icon path, the icon index (field 7) and the
// minimised flag (field 9). Where a quote or comma is missing the parse
// ends, and the fields not reached stay absent or 0.
void ParseShellItemText(char* description, ProgramItem* item);

}  // namespace qorn
