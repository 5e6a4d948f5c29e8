// What the drag, the drop and the clipboard of the transfer room share: a
// data object as Qt's MIME data, and Qt's MIME data as a drop. Private to
// platform/transfer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/transfer/transfer.h"

class QMimeData;

namespace platform {

struct DataObject {
    HWND owner;
    std::uintptr_t cookie = 0;
    std::vector<std::pair<UINT, std::string>> data;
    std::vector<std::string> files;
    DWORD effect = DROPEFFECT_COPY;
    std::string token;  // names the data object to the program that takes it
};

namespace detail {

// The MIME data a drag or the clipboard carries for a data object.
QMimeData* MimeDataOf(const DataObject& data);
// What a drag or the clipboard offers: its files, its registered formats
// and, when withData, their bytes and who offered them.
DropObject ContentsOf(const QMimeData* mime, bool withData);
// The effect the program that made the data asked for, as its origin says;
// a copy when it says nothing.
DWORD PreferredEffectOf(const std::string& origin);

}  // namespace detail
}  // namespace platform
