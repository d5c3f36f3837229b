#pragma once
// Shared libraries loaded when first needed instead of with the game, so that a run that never
// uses one (a Hunt round shows no bundle, plays no clip, fetches nothing offline) does not map it
// and the libraries behind it. Each user keeps a table of the functions it calls, filled once:
//
//   std::string open(Zip& zip) {
//       SharedLibrary so("libzip.so.4");
//       so.resolve(zip.zip_open, "zip_open");
//       return so.problem();
//   }
//   const Zip* zip = loadOnce<Zip, open>("libzip", error);

#include <mutex>
#include <string>

namespace qt {

// One library, opened for the rest of the run (never closed: the tables point into it).
class SharedLibrary {
  public:
    explicit SharedLibrary(const char* soname);

    // The function of that name, or null, the first missing one (or the missing library) being
    // the problem.
    template <class F> void resolve(F*& function, const char* name) {
        function = reinterpret_cast<F*>(find(name));
    }
    // Empty when the library and every function asked for are there.
    const std::string& problem() const { return problem_; }

  private:
    void* find(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string problem_;
};

// The table `Open` fills (returning why it could not, or nothing), opened at the first call from
// any thread and kept for the run; null, with `error` saying why (after `what: `), when it failed.
template <class Table, std::string (*Open)(Table&)>
const Table* loadOnce(const char* what, std::string& error) {
    static Table table;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] { failure = Open(table); });
    if (failure.empty()) return &table;
    error = std::string(what) + ": " + failure;
    return nullptr;
}

} // namespace qt
