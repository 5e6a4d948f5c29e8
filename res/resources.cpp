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
    {IDI_GROUP, ":/icons/group.svg", platform::Translatable("Icons", "group of programs")},
    {IDI_EMPTYWINDOW, ":/icons/window.svg", platform::Translatable("Icons", "empty window")},
    {3, ":/icons/document.svg", platform::Translatable("Icons", "document")},
    {4, ":/icons/folder.svg", platform::Translatable("Icons", "folder")},
    {5, ":/icons/terminal.svg", platform::Translatable("Icons", "terminal")},
    {6, ":/icons/gear.svg", platform::Translatable("Icons", "settings")},
    {7, ":/icons/editor.svg", platform::Translatable("Icons", "text editor")},
    {8, ":/icons/browser.svg", platform::Translatable("Icons", "web browser")},
    {9, ":/icons/mail.svg", platform::Translatable("Icons", "mail")},
    {10, ":/icons/games.svg", platform::Translatable("Icons", "games")},
    {11, ":/icons/music.svg", platform::Translatable("Icons", "music")},
    {12, ":/icons/video.svg", platform::Translatable("Icons", "video")},
    {13, ":/icons/pictures.svg", platform::Translatable("Icons", "pictures")},
    {14, ":/icons/office.svg", platform::Translatable("Icons", "office documents")},
    {15, ":/icons/calculator.svg", platform::Translatable("Icons", "calculator")},
    {16, ":/icons/development.svg", platform::Translatable("Icons", "programming")},
};

}  // namespace

const platform::Resources& ProgramResources() {
    static const platform::Resources resources{kMenus, kAcceleratorTables, kDialogTemplates, kIcons, IDC_HELP};
    return resources;
}

}  // namespace qorn
