// Replaces libstdc++'s verbose terminate handler. That handler demangles the type of the
// exception it reports, which links the whole demangler (about 45 KiB) into every Windows
// program; a GUI launcher has no console to show the demangled name on anyway. The build
// marks the symbol undefined (-u) so that this object is taken before libstdc++'s.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  const char* what = "unknown exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::fputs("terminate called after an uncaught exception: ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
  }
  std::abort();
}

}  // namespace __gnu_cxx
