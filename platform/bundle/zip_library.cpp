/*
 * Expands the header's function list into one resolve call per pointer, so a function added there
 * is looked up here without further change.
 */
#include "platform/bundle/zip_library.h"

#include "platform/core/shared_library.h"

namespace qt::zip {

namespace {

std::string open(Library& lib) {
    SharedLibrary so("libzip.so.4"); // the ABI of libzip 1.x
#define QT_ZIP_RESOLVE(name) so.resolve(lib.name, #name);
    QT_ZIP_FUNCTIONS(QT_ZIP_RESOLVE)
#undef QT_ZIP_RESOLVE
    return so.problem();
}

} // namespace

const Library* load(std::string& error) {
    return loadOnce<Library, open>("libzip", error);
}

} // namespace qt::zip
