#include "res/resources.h"

#include "res/dialogs.h"
#include "res/menus.h"

namespace qorn {

const platform::Resources& ProgramResources() {
    static const platform::Resources resources{kMenus, kAcceleratorTables, kDialogTemplates, {}};
    return resources;
}

}  // namespace qorn
