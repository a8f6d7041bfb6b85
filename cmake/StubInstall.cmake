# Installs a stub executable into lib/vdlauncher under the name vdpack looks for it by:
# NAME on Linux, NAME-win64.exe or NAME-win32.exe for the Windows builds. Stubs are the
# install component "stubs", the whole of what a Windows build adds to an installed tree
# (`cmake --install BUILD --component stubs`).
function(vd_install_stub target name)
  if(NOT WIN32)
    set(file_name ${name})
  elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(file_name ${name}-win64.exe)
  else()
    set(file_name ${name}-win32.exe)
  endif()
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION lib/vdlauncher RENAME ${file_name}
          COMPONENT stubs)
  # `cmake --install --strip` strips installed targets only, and a renamed program is not one:
  # the stub is stripped here as CMake strips a target, with this build's strip (mingw's for a
  # Windows build).
  if(CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/vdlauncher/${file_name}\"
                        RESULT_VARIABLE strip_result)
        if(NOT strip_result EQUAL 0)
          message(FATAL_ERROR \"could not strip lib/vdlauncher/${file_name}\")
        endif()
      endif()" COMPONENT stubs)
  endif()
endfunction()
