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
#include "platform/text/translate.h"
#include "platform/xdg_activation/xdg_activation.h"

namespace platform::detail {

namespace {

QPlatformNativeInterface* Native() { return QGuiApplication::platformNativeInterface(); }

// Beside the executable in a build tree, else where the install put it
// from the executable's folder.
QornXdgActivationToken LoadModule() {
    const std::string exe = ProgramExecutablePath();
    const std::string folder = exe.substr(0, exe.rfind('/') + 1);
    void* module = nullptr;
    for (const std::string& path : {folder + QORN_XDG_ACTIVATION_MODULE,
                                    folder + QORN_MODULE_FROM_BIN "/" QORN_XDG_ACTIVATION_MODULE}) {
        if (exe.empty() || (module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)))
            break;
    }
    if (!module) {
        const char* why =
            exe.empty() ? Translate("WaylandActivation", "the program's own path cannot be read") : dlerror();
        std::fprintf(stderr,
                     Translate("WaylandActivation", "qorn: cannot load the activation module, so started programs get "
                                                    "no activation token: %s\n"),
                     why);
        return nullptr;
    }
    auto entry = reinterpret_cast<QornXdgActivationToken>(dlsym(module, QORN_XDG_ACTIVATION_ENTRY));
    if (!entry)
        std::fprintf(stderr,
                     Translate("WaylandActivation", "qorn: the activation module lacks its entry, so started programs "
                                                    "get no activation token: %s\n"),
                     dlerror());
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
