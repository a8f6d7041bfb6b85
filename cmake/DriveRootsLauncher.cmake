# Test builds only (included from tests/CMakeLists.txt, POSIX): the unit tests of tests/jvm join
# vdunit, and vdlauncher-drive-roots is the launcher with one change for the end-to-end tests:
# its drives are the directories named by VD_TEST_DRIVE_ROOTS, so that a drive scan stays in a
# test's own trees. It is never installed; the shipped vdlauncher reads no such variable.
file(GLOB jvm_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/jvm/*.cpp)
target_sources(vdunit PRIVATE ${jvm_test_sources})
target_include_directories(vdunit PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit)

# The seam's systemHintSources() comes before the libraries on the link line, so the jvm
# layer's own definition is never taken from its archive.
add_executable(vdlauncher-drive-roots ${CMAKE_SOURCE_DIR}/src/launcher/main_posix.cpp
               ${CMAKE_SOURCE_DIR}/tests/jvm/drive_roots_launcher/drive_roots_sources.cpp)
target_link_libraries(vdlauncher-drive-roots PRIVATE vd_launcher)
# Beside vdlauncher, where the end-to-end tests look for it.
set_target_properties(vdlauncher-drive-roots PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src)
