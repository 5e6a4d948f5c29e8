// Qt 6.4 asks the compositor for activation tokens only for its own windows,
// so the layer speaks xdg-activation itself, on Qt's connection. The
// protocol lives in a module loaded at the first token under Wayland (see
// platform/xdg_activation/xdg_activation.h); this side hands it Qt's native
// handles.
#include "platform/wayland_activation/wayland_activation.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "platform/shell/shell.h"
#include "platform/xdg_activation/xdg_activation.h"

namespace platform::detail {

namespace {

QPlatformNativeInterface* Native() { return QGuiApplication::platformNativeInterface(); }

// Beside the executable in a build tree, else where it is installed.
QornXdgActivationToken LoadModule() {
    std::string exe = ProgramExecutablePath();
    std::string beside = exe.substr(0, exe.rfind('/') + 1) + QORN_XDG_ACTIVATION_MODULE;
    void* module = exe.empty() ? nullptr : dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        module = dlopen(QORN_MODULE_DIR "/" QORN_XDG_ACTIVATION_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "qorn: cannot load the activation module, so started programs get no activation "
                             "token: %s\n", dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<QornXdgActivationToken>(dlsym(module, QORN_XDG_ACTIVATION_ENTRY));
    if (!entry)
        std::fprintf(stderr, "qorn: the activation module lacks its entry, so started programs get no "
                             "activation token: %s\n", dlerror());
    return entry;
}

void InputSerial(void** seat, std::uint32_t* serial) {
    *serial = static_cast<std::uint32_t>(reinterpret_cast<quintptr>(Native()->nativeResourceForIntegration("serial")));
    *seat = Native()->nativeResourceForIntegration("wl_seat");
}

// The surface of the start's window, else of the window that has the focus:
// compositors hand a token that names a surface only to the one with the
// keyboard focus.
void* SurfaceFor(QWindow* window) {
    if (!window || !window->handle())
        window = QGuiApplication::focusWindow();
    if (!window || !window->handle())
        return nullptr;
    return Native()->nativeResourceForWindow("surface", window);
}

}  // namespace

std::string RequestActivationToken(QWindow* window, const std::string& appId) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || !Native())
        return {};
    void* display = Native()->nativeResourceForIntegration("wl_display");
    if (!display)
        return {};
    static const QornXdgActivationToken request = LoadModule();
    if (!request)
        return {};
    // Tokens are short; xdg-activation sets no bound, so a longer one is
    // taken as none rather than cut.
    char token[512];
    if (!request(display, SurfaceFor(window), &InputSerial, appId.c_str(), token, sizeof token))
        return {};
    return token;
}

}  // namespace platform::detail
