#include "res/resources.h"

#include "res/dialogs.h"
#include "res/menus.h"
#include "res/resource_ids.h"

namespace qorn {

namespace {

// The icons of the program's own file, in the order ExtractIcon numbers
// them: the group icon first, then the empty application window.
constexpr platform::IconResource kIcons[] = {
    {IDI_GROUP, ":/icons/group.svg"},     {IDI_EMPTYWINDOW, ":/icons/window.svg"},
    {3, ":/icons/document.svg"},          {4, ":/icons/folder.svg"},
    {5, ":/icons/terminal.svg"},          {6, ":/icons/gear.svg"},
};

}  // namespace

const platform::Resources& ProgramResources() {
    static const platform::Resources resources{kMenus, kAcceleratorTables, kDialogTemplates, kIcons};
    return resources;
}

}  // namespace qorn
