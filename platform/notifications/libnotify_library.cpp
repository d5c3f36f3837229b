/*
 * Opens libnotify by its versioned name and fills the table of function pointers by the functions'
 * own names, giving the first problem met as text.
 */
#include "platform/notifications/libnotify_library.h"

#include "platform/core/shared_library.h"

namespace qt::notifications::notify {

namespace {

std::string open(Library& lib) {
    SharedLibrary so("libnotify.so.4");
#define QT_NOTIFY_RESOLVE(name) so.resolve(lib.name, #name);
    QT_NOTIFY_FUNCTIONS(QT_NOTIFY_RESOLVE)
#undef QT_NOTIFY_RESOLVE
    return so.problem();
}

} // namespace

const Library* load(std::string& error) {
    return loadOnce<Library, open>("libnotify", error);
}

} // namespace qt::notifications::notify
