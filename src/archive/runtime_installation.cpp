#include "archive/runtime_installation.h"

#include <exception>
#include <memory>

#include "archive/runtime_package.h"
#include "core/exceptions.h"
#include "os/files.h"
#include "os/own_executable.h"
#include "os/thread.h"

namespace vd {
namespace {

// The entry's path below the destination, with this system's separator.
std::string targetPath(const std::string& destination, std::string name) {
  for (char& c : name)
    if (c == '/') c = os::kPathSeparator;
  return os::joinPath(destination, name);
}

void makeDirectory(const std::string& path) {
  if (!os::isDirectory(path) && !os::createDirectory(path))
    throw LauncherException("Cannot create the directory " + path + ".");
}

// Every directory above the entry, top first.
void makeParents(const std::string& destination, const std::string& name) {
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    makeDirectory(targetPath(destination, name.substr(0, slash)));
}

void writeFile(std::FILE* package, const FileIndexEntry& entry, const std::string& path) {
  os::UniqueFile out = os::openFile(path, "wb");
  if (!out) throw LauncherException("Cannot create " + path + ".");
  try {
    readEntryContent(package, entry, [&](const char* bytes, size_t size) {
      if (std::fwrite(bytes, 1, size, out.get()) != size)
        throw LauncherException("Cannot write " + path + ".");
    });
  } catch (const LauncherException&) {
    // A stream that fails only while it is inflated leaves no partial file behind.
    out.reset();
    os::removeFile(path);
    throw;
  }
  if (std::fclose(out.release()) != 0) throw LauncherException("Cannot write " + path + ".");
  if (entry.type == kRuntimeExecutable && !os::makeExecutable(path))
    throw LauncherException("Cannot make " + path + " executable.");
}

void installEntry(std::FILE* package, const FileIndexEntry& entry, const std::string& destination) {
  makeParents(destination, entry.name);
  std::string path = targetPath(destination, entry.name);
  if (entry.type == kRuntimeDirectory)
    makeDirectory(path);
  else
    writeFile(package, entry, path);
}

// The deflated file with the most bytes (the runtime's module image, as a rule), or null.
const FileIndexEntry* largestDeflated(const RuntimePackage& package) {
  const FileIndexEntry* largest = nullptr;
  for (const FileIndexEntry& entry : package.entries)
    if (entry.compressed && &entry != package.jvmFile &&
        (!largest || entry.decompressedSize > largest->decompressedSize))
      largest = &entry;
  return largest;
}

}  // namespace

// Inflating is what an install spends its time on: the largest deflated file inflates on a
// second thread, from a stream of its own, while this one writes the rest.
int installRuntime(const RuntimePackage& package, const std::string& destination) {
  const FileIndexEntry* largest = largestDeflated(package);
  os::UniqueFile second = largest ? os::reopenUnbuffered(package.file.get()) : nullptr;
  if (!second) largest = nullptr;
  std::exception_ptr secondFailure;
  std::unique_ptr<os::JoiningThread> secondThread;
  if (largest) {
    makeParents(destination, largest->name);
    secondThread = std::make_unique<os::JoiningThread>([&] {
      try {
        installEntry(second.get(), *largest, destination);
      } catch (...) {
        secondFailure = std::current_exception();
      }
    });
  }
  int written = 0;
  for (const FileIndexEntry& entry : package.entries) {
    if (&entry == package.jvmFile || &entry == largest) continue;
    installEntry(package.file.get(), entry, destination);
    ++written;
  }
  if (secondThread) {
    secondThread->join();
    if (secondFailure) std::rethrow_exception(secondFailure);
    ++written;
  }
  // The jvm file comes last: a destination holding it holds the whole runtime.
  installEntry(package.file.get(), *package.jvmFile, destination);
  return written + 1;
}

void installRuntimePackage(const std::string& packagePath, const std::string& destination) {
  RuntimePackage package = openRuntimePackage(packagePath);
  checkRuntimeChecksums(package);
  if (!destination.empty()) makeDirectory(destination);
  installRuntime(package, destination);
}

}  // namespace vd
