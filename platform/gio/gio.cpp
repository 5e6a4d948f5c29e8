/*
 * Opens the GIO library at run time and fills a table of function pointers, so that the program
 * runs even where GIO is absent. Get is the way in: its first call runs Load, which opens the
 * library and looks up each function by name. The table is all or nothing, so callers need to test
 * only the pointer from Get and not the single entries.
 */
#include "platform/gio/gio.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/text/translate.h"

namespace platform::gio {

namespace {

// F is deduced from the table's field, so the untyped address from dlsym gets the type that GIO's
// headers declare.
template <typename F>
bool Resolve(void* library, const char* name, F* out) {
    *out = reinterpret_cast<F>(dlsym(library, name));
    return *out != nullptr;
}

const Functions* Load() {
    // The library stays loaded for the life of the process: the objects it
    // hands out live on in its caches.
    void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, Translate("Gio", "qorn: cannot load GIO, so file types are unknown: %s\n"), dlerror());
        return nullptr;
    }
    static Functions f;
    // The chain stops at the first name that fails, so dlerror below describes that one. The
    // GObject functions are found through the same handle because dlsym also searches a library's
    // dependencies.
    const bool all = Resolve(library, "g_content_type_guess", &f.content_type_guess) &&
                     Resolve(library, "g_content_type_is_unknown", &f.content_type_is_unknown) &&
                     Resolve(library, "g_content_type_get_description", &f.content_type_get_description) &&
                     Resolve(library, "g_content_type_get_icon", &f.content_type_get_icon) &&
                     Resolve(library, "g_content_type_get_generic_icon_name", &f.content_type_get_generic_icon_name) &&
                     Resolve(library, "g_themed_icon_get_type", &f.themed_icon_get_type) &&
                     Resolve(library, "g_themed_icon_get_names", &f.themed_icon_get_names) &&
                     Resolve(library, "g_app_info_get_default_for_type", &f.app_info_get_default_for_type) &&
                     Resolve(library, "g_app_info_get_default_for_uri_scheme", &f.app_info_get_default_for_uri_scheme) &&
                     Resolve(library, "g_app_info_get_executable", &f.app_info_get_executable) &&
                     Resolve(library, "g_app_info_get_commandline", &f.app_info_get_commandline) &&
                     Resolve(library, "g_app_info_get_name", &f.app_info_get_name) &&
                     Resolve(library, "g_desktop_app_info_get_type", &f.desktop_app_info_get_type) &&
                     Resolve(library, "g_desktop_app_info_get_filename", &f.desktop_app_info_get_filename) &&
                     Resolve(library, "g_object_unref", &f.object_unref) &&
                     Resolve(library, "g_type_check_instance_is_a", &f.type_check_instance_is_a);
    if (!all) {
        std::fprintf(stderr, Translate("Gio", "qorn: the GIO library lacks a function, so file types are unknown: %s\n"),
                     dlerror());
        return nullptr;
    }
    return &f;
}

}  // namespace

const Functions* Get() {
    // A null result is kept too: a failed load is not tried again, and its message is printed
    // once.
    static const Functions* functions = Load();
    return functions;
}

}  // namespace platform::gio
