// What tests change and count in the drawing objects. Only tests and
// gdi_objects.cpp include this.
#pragma once

namespace platform {

// A failure injected into the n-th object creation from now (0: off) and
// the objects alive, so that a failure at any step can be shown to leak
// nothing. Creations are DCs (memory and window), bitmaps, brushes, fonts,
// cursors and global blocks; the count leaves out stock objects and global
// blocks, which have their own.
void FailGdiCreationAfter(int n);
int LiveGdiObjectCount();
int LiveGlobalBlockCount();

}  // namespace platform
