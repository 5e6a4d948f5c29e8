// GIO, loaded the first time a file's type or the application that opens
// it is asked for. Linked into the program, GIO and GObject and what they
// pull in (libmount, libselinux and more) cost every start milliseconds
// before main, though a group of programs never asks. GLib itself comes
// with Qt and is linked as usual.
#pragma once

// After the layer's own TRUE and FALSE, which GLib would define as macros;
// and without Qt's `signals`, a field name in GIO's D-Bus headers.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace platform::gio {

// The functions the layer uses; GIO's and GObject's type macros reach the
// libraries too, so the type checks are functions here as well.
struct Functions {
    decltype(&g_content_type_guess) content_type_guess;
    decltype(&g_content_type_is_unknown) content_type_is_unknown;
    decltype(&g_content_type_get_description) content_type_get_description;
    decltype(&g_content_type_get_icon) content_type_get_icon;
    decltype(&g_content_type_get_generic_icon_name) content_type_get_generic_icon_name;
    decltype(&g_themed_icon_get_type) themed_icon_get_type;
    decltype(&g_themed_icon_get_names) themed_icon_get_names;
    decltype(&g_app_info_get_default_for_type) app_info_get_default_for_type;
    decltype(&g_app_info_get_default_for_uri_scheme) app_info_get_default_for_uri_scheme;
    decltype(&g_app_info_get_executable) app_info_get_executable;
    decltype(&g_app_info_get_commandline) app_info_get_commandline;
    decltype(&g_app_info_get_name) app_info_get_name;
    decltype(&g_desktop_app_info_get_type) desktop_app_info_get_type;
    decltype(&g_desktop_app_info_get_filename) desktop_app_info_get_filename;
    decltype(&g_object_unref) object_unref;
    decltype(&g_type_check_instance_is_a) type_check_instance_is_a;

    bool IsThemedIcon(GIcon* icon) const {
        return icon && type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(icon), themed_icon_get_type());
    }
    // The desktop entry's file, or null when the application has none.
    const char* DesktopEntryFile(GAppInfo* app) const {
        if (!app || !type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(app), desktop_app_info_get_type()))
            return nullptr;
        return desktop_app_info_get_filename(reinterpret_cast<GDesktopAppInfo*>(app));
    }
};

// Loaded once per process; null when GIO cannot be loaded, and then no type
// is known and no application opens anything.
const Functions* Get();

}  // namespace platform::gio
