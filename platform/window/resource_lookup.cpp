// The program's resources (menus, accelerators, dialog templates), found
// by their number.
#include "platform/resources.h"
#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

// Only the pointer is kept, so the table given to SetResources must outlive its use here and every
// entry pointer the finders return.
const Resources* GetResources() { return State().resources; }
void SetResources(const Resources* resources) { State().resources = resources; }

const MenuResource* FindMenuResource(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    // Iterating by reference matters: the address returned is the table's own entry, not a loop
    // copy.
    for (const MenuResource& m : r->menus)
        if (m.id == id)
            return &m;
    return nullptr;
}

const AccelResource* FindAccelResource(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    // Entries are tried in table order, so the first of two with the same id wins.
    for (const AccelResource& a : r->accelerators)
        if (a.id == id)
            return &a;
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    for (const DialogTemplate& d : r->dialogs)
        if (d.id == id)
            return &d;
    // Null means either no table or no such id; callers cannot tell which.
    return nullptr;
}

}  // namespace platform
