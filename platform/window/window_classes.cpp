// Window classes: registered per process, found by their name in any case,
// a control class with the Qt widget it brings, a dialog class shown as a
// dialog.
#include "platform/text/compare.h"
#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

namespace detail {

std::string ClassKey(const char* className) { return text::LowerCaseAscii(className ? className : ""); }

BOOL RegisterControlClass(const WNDCLASS& wc, WidgetFactory factory) {
    if (!RegisterClass(&wc))
        return FALSE;
    State().classes[ClassKey(wc.lpszClassName)]->factory = factory;
    return TRUE;
}

void MarkDialogClass(const char* className) {
    auto it = State().classes.find(ClassKey(className));
    if (it != State().classes.end())
        it->second->dialog = true;
}

}  // namespace detail

BOOL RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc)
        return FALSE;
    std::string key = ClassKey(wc->lpszClassName);
    LayerState& s = State();
    if (s.classes.count(key))
        return FALSE;
    auto rec = std::make_unique<ClassRecord>();
    rec->wc = *wc;
    rec->name = wc->lpszClassName;
    rec->wc.lpszClassName = rec->name.c_str();
    s.classes[key] = std::move(rec);
    return TRUE;
}

}  // namespace platform
