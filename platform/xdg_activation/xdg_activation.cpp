// xdg-activation spoken on Qt's connection: its own objects on an event
// queue of their own, which only this file dispatches, so waiting for the
// compositor's answer never runs Qt's handlers in the middle of a window
// procedure. No Qt here: the module links libwayland-client alone.
#include "platform/xdg_activation/xdg_activation.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

namespace {

// A compositor answers a token request at once. One that has not by then
// gives none, and the child starts without: a start must not hang on it.
constexpr std::chrono::milliseconds kAnswerTimeout{200};

using Deadline = std::chrono::steady_clock::time_point;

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

int RemainingMs(Deadline deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Dispatches our queue until `done` or the deadline. The socket is read the
// way libwayland shares it between readers (prepare, poll, read), so the
// events meant for Qt stay queued for Qt.
bool DispatchUntil(const Connection& c, const bool& done, Deadline deadline) {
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
        int ready = poll(&fd, 1, RemainingMs(deadline));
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

// Qt's connection with our registry on it, made at the first token. The
// objects live as long as the connection: Qt closes it at exit, and after
// that they must not be touched. A program has the one connection.
Connection* Connect(wl_display* display) {
    static Connection* connection = [display] {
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
        DispatchUntil(*c, synced, std::chrono::steady_clock::now() + kAnswerTimeout);
        wl_callback_destroy(sync);
        return c;
    }();
    return connection->display == display ? connection : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorn_xdg_activation_token(
    void* display, void* surface, QornXdgInputSerial inputSerial, const char* appId, char* token, std::size_t size) {
    if (!display || !token || size == 0)
        return 0;
    Connection* c = Connect(static_cast<wl_display*>(display));
    if (!c)
        return 0;
    if (wl_display_dispatch_queue_pending(c->display, c->queue) < 0 || !c->activation)
        return 0;

    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(c->activation);
    TokenAnswer answer;
    xdg_activation_token_v1_add_listener(request, &kTokenListener, &answer);
    // The serial of the last input event (the click or key that started the
    // program) lets a compositor tell a start the user asked for.
    if (c->haveSeat && inputSerial) {
        void* seat = nullptr;
        std::uint32_t serial = 0;
        inputSerial(&seat, &serial);
        if (serial && seat)
            xdg_activation_token_v1_set_serial(request, serial, static_cast<wl_seat*>(seat));
    }
    if (surface)
        xdg_activation_token_v1_set_surface(request, static_cast<wl_surface*>(surface));
    if (appId && *appId)
        xdg_activation_token_v1_set_app_id(request, appId);
    xdg_activation_token_v1_commit(request);
    DispatchUntil(*c, answer.done, std::chrono::steady_clock::now() + kAnswerTimeout);
    // An answer that comes after this is dropped with the object.
    xdg_activation_token_v1_destroy(request);
    if (answer.token.empty() || answer.token.size() >= size)
        return 0;
    std::memcpy(token, answer.token.c_str(), answer.token.size() + 1);
    return 1;
}
