#include "res/resources.h"

#include "res/dialogs.h"
#include "res/menus.h"
#include "res/resource_ids.h"

namespace qorn {

namespace {

// The icons of the program's own file, in the order ExtractIcon numbers
// them: the group icon first, then the empty application window. Stored
// groups name them by their place, so a new drawing only ever goes at the
// end.
constexpr platform::IconResource kIcons[] = {
    {IDI_GROUP, ":/icons/group.svg"},
    {IDI_EMPTYWINDOW, ":/icons/window.svg"},
    {3, ":/icons/document.svg"},
    {4, ":/icons/folder.svg"},
    {5, ":/icons/terminal.svg"},
    {6, ":/icons/gear.svg"},
    {7, ":/icons/editor.svg"},
    {8, ":/icons/browser.svg"},
    {9, ":/icons/mail.svg"},
    {10, ":/icons/games.svg"},
    {11, ":/icons/music.svg"},
    {12, ":/icons/video.svg"},
    {13, ":/icons/pictures.svg"},
    {14, ":/icons/office.svg"},
    {15, ":/icons/calculator.svg"},
    {16, ":/icons/development.svg"},
};

}  // namespace

const platform::Resources& ProgramResources() {
    static const platform::Resources resources{kMenus, kAcceleratorTables, kDialogTemplates, kIcons, IDC_HELP};
    return resources;
}

}  // namespace qorn
