#pragma once
// The ready-made "Java 8 or newer" jvm files of share/jvm (linux and windows), compiled into
// vdpack from those files by tools/vdpack/CMakeLists.txt, so the hint lists have one source.

namespace vd::pack {

extern const char* const kLinuxJvmTemplate;
extern const char* const kWindowsJvmTemplate;

}  // namespace vd::pack
