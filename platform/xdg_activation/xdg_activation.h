// The Wayland side of activation tokens, kept in a module of its own
// (qorn-xdg-activation.so) so that only a start under Wayland, at its first
// token, maps libwayland-client: linking it into the program cost every
// start, X11 ones too, the time to load and relocate it before main.
#pragma once

#include <cstddef>
#include <cstdint>

#define QORN_XDG_ACTIVATION_MODULE "qorn-xdg-activation.so"
#define QORN_XDG_ACTIVATION_ENTRY "qorn_xdg_activation_token"

extern "C" {

// The seat and the serial of the last input event, asked only when the
// compositor has a seat: Qt hands out its seat only then.
using QornXdgInputSerial = void (*)(void** seat, std::uint32_t* serial);

// Asks the compositor on display (Qt's wl_display) for a token, naming
// surface when not null, the last input event when the compositor has a
// seat and inputSerial gives one, and appId when not empty. Writes the token with its NUL into
// token and returns 1; returns 0 when there is none (no xdg_activation_v1,
// no answer in time, or a token longer than size - 1).
using QornXdgActivationToken = int (*)(void* display, void* surface, QornXdgInputSerial inputSerial,
                                       const char* appId, char* token, std::size_t size);

int qorn_xdg_activation_token(void* display, void* surface, QornXdgInputSerial inputSerial, const char* appId,
                              char* token, std::size_t size);
}
