#pragma once
// The main attributes of a jar's META-INF/MANIFEST.MF that a launcher needs: the main class and
// the class path the jar names for itself.
#include <string>
#include <vector>

#include "jar_zip.h"

namespace vd::pack {

struct JarManifest {
  std::string mainClass;               // Main-Class, empty when missing
  std::vector<std::string> classPath;  // Class-Path, its relative URLs decoded ("a%20b.jar")
};

// Reads the main section of manifest text: lines end with CR LF, LF or CR, a line that starts
// with one space continues the one before, names compare ignoring case, and the section ends at
// the first empty line. A header without ": " raises LauncherException naming its line.
JarManifest parseJarManifest(const std::string& text);

// The manifest of the jar at `path`, or an empty one when the jar has none. Failures raise
// LauncherException "JAR: reason".
JarManifest readJarManifest(const std::string& path);

// The same for a jar given as a source (the tests give bytes).
JarManifest readJarManifest(const ZipSource& jar);

}  // namespace vd::pack
