// The menu's index, kept between calls: the applications folders are read
// on a thread of their own when qorn-shell starts, and read again when one
// of them changes, so that an answer never waits for a read and always
// gives the index as last read.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "menu_service/desktop_menu.h"

namespace qorn_shell {

// Starts the thread and its first read. `onRead` runs on that thread after
// every read, once the new index is the current one.
void StartMenuIndex(std::function<void()> onRead);
// Ends the thread; the index stays as last read.
void StopMenuIndex();

// The entries the menu shows, as last read; none before the first read has
// ended.
std::shared_ptr<const std::vector<ShownEntry>> CurrentMenu();

// Reads the folders again at once: after qorn-shell wrote an entry, which
// the next request should find.
void ReadMenuAgain();

}  // namespace qorn_shell
