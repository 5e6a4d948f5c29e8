// The object behind a cursor handle. The GDI layer makes cursors from their
// planes; the window layer hands out the stock ones and shows them all.
#pragma once

#include <QCursor>

#include "platform/windef.h"

namespace platform {

// A cursor: stock (IDC_ARROW, IDC_WAIT) or made from AND/XOR planes.
struct CursorObject {
    QCursor cursor;
    bool stock = false;
};

}  // namespace platform
