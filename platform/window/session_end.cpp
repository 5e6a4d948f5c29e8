// The end of the session: the windows save what they hold and the process
// ends at once, with nobody left to answer a box and no destructor run.
#include <QAbstractEventDispatcher>

#include <cstdio>
#include <unistd.h>

#include "platform/icons/icons.h"
#include "platform/profile/profile.h"
#include "platform/window/core_state.h"

namespace platform::detail {

void AskToEndSession() {
    State().sessionEndAsked = true;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

void EndSession(bool displayGone) {
    LayerState& s = State();
    s.sessionEndAsked = false;
    s.displayGone = s.displayGone || displayGone;
    // A window that ends the session again from inside its answer (a lost
    // display while it saves) ends the process with what is saved.
    if (!s.sessionEnding) {
        s.sessionEnding = true;
        for (HWND h : TopLevelWindows())
            SendMessage(h, WM_ENDSESSION, TRUE, 0);
    }
    FlushAllPrivateProfiles();
    SaveIconCache();
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace platform::detail
