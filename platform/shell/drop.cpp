/*
 * Holds dropped file names and the drop point in a heap object that the queries only read, from
 * CreateDrop until DragFinish deletes it.
 */
#include <climits>

#include "platform/shell/shell_internal.h"
#include "platform/text/utf8.h"

namespace platform {

namespace detail {

HDROP CreateDrop(std::vector<std::string> files, POINT clientPoint) {
    return new DropObject{std::move(files), clientPoint};
}

}  // namespace detail

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    if (!drop)
        return 0;
    // Windows 3.1 asked with 0xFFFF, later versions with 0xFFFFFFFF.
    if (index == 0xFFFFFFFFu || index == 0xFFFFu)
        return static_cast<UINT>(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    const std::string& name = drop->files[index];
    // Without a buffer the answer is the name's length in bytes, without room for a terminating
    // zero.
    if (!buffer)
        return static_cast<UINT>(name.size());
    // A size above INT_MAX would not fit the int, so it is capped.
    int room = size > static_cast<UINT>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    return static_cast<UINT>(platform::text::CopyCut(name, buffer, room));
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    if (!drop || !point)
        return FALSE;
    *point = drop->point;
    return TRUE;
}

void DragFinish(HDROP drop) { delete drop; }

}  // namespace platform
