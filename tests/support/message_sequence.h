// Message sequences as tables: the messages a case expects, compared in
// order with what the layer recorded (or a window procedure saw).
#pragma once

#include <optional>
#include <vector>

#include "platform/window/window.h"

namespace qorn_test {

// One row of an expected sequence. A field left out matches anything, so a
// row says only what the case is about.
struct ExpectedMessage {
    platform::HWND hwnd;  // HWND(): any window
    platform::UINT message = 0;
    std::optional<platform::WPARAM> wParam = std::nullopt;
    std::optional<platform::LPARAM> lParam = std::nullopt;
    unsigned kind = 0;  // platform::kSent or kPosted; 0: either
};

// The messages a sequence is about: those with one of these numbers (none
// given: every number), to this window (HWND(): to any window). Everything
// else in a recording is left out of the comparison.
struct Watched {
    platform::HWND hwnd;
    std::vector<platform::UINT> messages;
};

// True when the watched messages of `seen`, in order, are exactly the rows
// of `expected`. Otherwise both sequences are logged, row by row, and the
// result is false: use it inside QVERIFY.
[[nodiscard]] bool ExpectSequence(const std::vector<platform::RecordedMessage>& seen, const Watched& watched,
                                  const std::vector<ExpectedMessage>& expected);

}  // namespace qorn_test
