# zlib for the JVM installer's package: vdpack deflates the runtime's files, the installer stub
# inflates them. Only the programs that use the package link it (vdpack, the stub and the unit
# tests); the launcher does not. Windows programs take the static archive, so that the stub
# stays one .exe that imports only the system's DLLs.
include_guard(GLOBAL)
if(WIN32)
  find_library(ZLIB_LIBRARY NAMES libz.a)
endif()
find_package(ZLIB REQUIRED)
# Seen from every directory, whichever includes this first.
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_GLOBAL TRUE)
