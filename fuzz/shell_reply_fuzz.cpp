// libFuzzer target: any reply a Shell server may send, read as Copy from
// Shell reads it (the group list, then a group's item lines and every
// item's fields), in a zero-filled buffer one byte longer than the reply.
#include <cstdint>
#include <cstring>
#include <memory>

#include "progman/shell_item_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> text(new char[size + 1]());
    std::memcpy(text.get(), data, size);
    qorn::SplitShellGroupNames(text.get());
    for (char* description : qorn::CutShellItemLines(text.get())) {
        qorn::ProgramItem item;
        qorn::ParseShellItemText(description, &item);
    }
    return 0;
}
