#pragma once
// libzip, loaded when the first bundle is read instead of with the game: a Hunt round, which shows
// no shelf, does not map it and OpenSSL's libcrypto behind it (libzip's encrypted archives). The
// library is the one the game was built against (its major version is in the name), so the
// header's types hold for it.
//
//   const zip::Library* z = zip::load(error);
//   if (z) archive = z->zip_open_from_source(source, ZIP_RDONLY, &zipError);

#include <string>
#include <zip.h>

namespace qt::zip {

// Every libzip function the bundle reader calls.
#define QT_ZIP_FUNCTIONS(F)                                                                                  \
    F(zip_error_init)                                                                                        \
    F(zip_error_fini)                                                                                        \
    F(zip_error_strerror)                                                                                    \
    F(zip_source_buffer_create)                                                                              \
    F(zip_source_free)                                                                                       \
    F(zip_open_from_source)                                                                                  \
    F(zip_get_num_entries)                                                                                   \
    F(zip_stat_index)                                                                                        \
    F(zip_fopen_index)                                                                                       \
    F(zip_fread)                                                                                             \
    F(zip_fclose)                                                                                            \
    F(zip_close)

struct Library {
#define QT_ZIP_POINTER(name) decltype(&::name) name = nullptr;
    QT_ZIP_FUNCTIONS(QT_ZIP_POINTER)
#undef QT_ZIP_POINTER
};

// libzip, loaded at the first call (thread-safe) and kept for the rest of the run; null, with
// `error` telling why, when the library or a function is missing.
const Library* load(std::string& error);

} // namespace qt::zip
