#pragma once
// libnotify, loaded when the first notification is shown instead of with the game: a round that
// shows none does not map it and GLib, GObject, GIO and gdk-pixbuf behind it. The library is the
// one the game was built against (its major version is in the name), so the headers' types hold.
//
//   const notify::Library* n = notify::load(error);
//   if (n) n->notify_init("Quarry Trail");

#include <libnotify/notify.h>
#include <string>

namespace qt::notifications::notify {

// Every libnotify function the presenter calls, and the GLib and GObject ones it needs with them
// (found through libnotify, which links both).
#define QT_NOTIFY_FUNCTIONS(F)                                                                               \
    F(notify_init)                                                                                           \
    F(notify_uninit)                                                                                         \
    F(notify_notification_new)                                                                               \
    F(notify_notification_set_hint)                                                                          \
    F(notify_notification_show)                                                                              \
    F(g_variant_new_string)                                                                                  \
    F(g_error_free)                                                                                          \
    F(g_object_unref)

struct Library {
#define QT_NOTIFY_POINTER(name) decltype(&::name) name = nullptr;
    QT_NOTIFY_FUNCTIONS(QT_NOTIFY_POINTER)
#undef QT_NOTIFY_POINTER
};

// libnotify, loaded at the first call (thread-safe) and kept for the rest of the run; null, with
// `error` telling why, when the library or a function is missing.
const Library* load(std::string& error);

} // namespace qt::notifications::notify
