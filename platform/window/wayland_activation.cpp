// Qt 6.4 asks the compositor for activation tokens only for its own windows,
// so the layer speaks xdg-activation itself, on Qt's connection: its own
// objects on an event queue of their own, which only this file dispatches,
// so waiting for the compositor's answer never runs Qt's handlers in the
// middle of a window procedure.
#include "platform/window/wayland_activation.h"

#include <poll.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include "platform/shell/shell.h"
#include "platform/window/core_state.h"
#include "xdg-activation-v1-client-protocol.h"

namespace platform::detail {

namespace {

// A compositor answers a token request at once. One that has not by then
// gives none, and the child starts without: a start must not hang on it.
constexpr int kAnswerTimeoutMs = 200;

struct Connection {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    xdg_activation_v1* activation = nullptr;
    bool haveSeat = false;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
    auto* c = static_cast<Connection*>(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && !c->activation)
        c->activation =
            static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0)
        c->haveSeat = true;
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnSyncDone(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }

constexpr wl_callback_listener kSyncListener{OnSyncDone};

struct TokenAnswer {
    bool done = false;
    std::string token;
};

void OnTokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    auto* answer = static_cast<TokenAnswer*>(data);
    answer->done = true;
    answer->token = token ? token : "";
}

constexpr xdg_activation_token_v1_listener kTokenListener{OnTokenDone};

QPlatformNativeInterface* Native() { return QGuiApplication::platformNativeInterface(); }

// Dispatches our queue until `done` or the deadline. The socket is read the
// way libwayland shares it between readers (prepare, poll, read), so the
// events meant for Qt stay queued for Qt.
bool DispatchUntil(const Connection& c, const bool& done, QDeadlineTimer deadline) {
    while (!done) {
        if (wl_display_prepare_read_queue(c.display, c.queue) != 0) {
            if (wl_display_dispatch_queue_pending(c.display, c.queue) < 0)
                return false;
            continue;
        }
        if (wl_display_flush(c.display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(c.display);
            return false;
        }
        pollfd fd{wl_display_get_fd(c.display), POLLIN, 0};
        int ready = poll(&fd, 1, static_cast<int>(deadline.remainingTime()));
        if (ready <= 0) {
            wl_display_cancel_read(c.display);
            if (ready < 0 && errno == EINTR)
                continue;
            return false;
        }
        if (wl_display_read_events(c.display) < 0 || wl_display_dispatch_queue_pending(c.display, c.queue) < 0)
            return false;
    }
    return true;
}

// The display as a proxy whose new objects land on our queue.
template <typename Make>
auto OnOurQueue(const Connection& c, Make make) {
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(c.display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), c.queue);
    auto* made = make(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    return made;
}

// Qt's connection with our registry on it, made at the first start. The
// objects live as long as the connection: Qt closes it at exit, and after
// that they must not be touched.
Connection* Connect() {
    static Connection* connection = [] {
        auto* display = static_cast<wl_display*>(Native() ? Native()->nativeResourceForIntegration("wl_display")
                                                          : nullptr);
        if (!display)
            return static_cast<Connection*>(nullptr);
        auto* c = new Connection;
        c->display = display;
        c->queue = wl_display_create_queue(display);
        c->registry = OnOurQueue(*c, [](wl_display* d) { return wl_display_get_registry(d); });
        wl_registry_add_listener(c->registry, &kRegistryListener, c);
        // The globals come before the answer to this sync. Ones that come
        // later still reach the registry at the next start.
        bool synced = false;
        wl_callback* sync = OnOurQueue(*c, [](wl_display* d) { return wl_display_sync(d); });
        wl_callback_add_listener(sync, &kSyncListener, &synced);
        DispatchUntil(*c, synced, QDeadlineTimer(kAnswerTimeoutMs));
        wl_callback_destroy(sync);
        return c;
    }();
    return connection;
}

// The surface of owner's top-level window, else of the window that has the
// focus: compositors hand a token that names a surface only to the one
// with the keyboard focus.
wl_surface* SurfaceFor(HWND owner) {
    WindowObject* w = Find(owner);
    QWidget* top = w && w->widget ? w->widget->window() : nullptr;
    QWindow* window = top ? top->windowHandle() : nullptr;
    if (!window || !window->handle())
        window = QGuiApplication::focusWindow();
    if (!window || !window->handle())
        return nullptr;
    return static_cast<wl_surface*>(Native()->nativeResourceForWindow("surface", window));
}

}  // namespace

std::string RequestActivationToken(HWND owner, const std::string& appId) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return {};
    Connection* c = Connect();
    if (!c)
        return {};
    if (wl_display_dispatch_queue_pending(c->display, c->queue) < 0 || !c->activation)
        return {};

    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(c->activation);
    TokenAnswer answer;
    xdg_activation_token_v1_add_listener(token, &kTokenListener, &answer);
    // The serial of the last input event (the click or key that started the
    // program) lets a compositor tell a start the user asked for. Qt hands
    // out its seat only when the compositor has one.
    if (c->haveSeat) {
        auto serial = static_cast<std::uint32_t>(reinterpret_cast<quintptr>(
            Native()->nativeResourceForIntegration("serial")));
        auto* seat = static_cast<wl_seat*>(Native()->nativeResourceForIntegration("wl_seat"));
        if (serial && seat)
            xdg_activation_token_v1_set_serial(token, serial, seat);
    }
    if (wl_surface* surface = SurfaceFor(owner))
        xdg_activation_token_v1_set_surface(token, surface);
    if (!appId.empty())
        xdg_activation_token_v1_set_app_id(token, appId.c_str());
    xdg_activation_token_v1_commit(token);
    DispatchUntil(*c, answer.done, QDeadlineTimer(kAnswerTimeoutMs));
    // An answer that comes after this is dropped with the object.
    xdg_activation_token_v1_destroy(token);
    return answer.token;
}

void InstallActivationTokenSource() { SetActivationTokenSource(&RequestActivationToken); }

}  // namespace platform::detail
