/*
 * Opens files at names that another user could have planted, refusing links, anything but regular
 * files and, for writing, files with other hard links. openGuardedFile turns each refusal outcome
 * of os::openRegularFile into a LauncherException and hands any other failure back as a null file
 * with errno set. writeGuardedTextFile builds on it.
 */
#include "platform/guarded_files.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "archive/entry_name.h"
#include "core/exceptions.h"

namespace vd {
namespace {

const char* refusalReason(os::GuardedOpen outcome) {
  switch (outcome) {
    case os::GuardedOpen::kLink:
      return "it is a link (a symbolic link or reparse point), which is never followed.";
    case os::GuardedOpen::kNotRegularFile:
      return "it is not a regular file.";
    case os::GuardedOpen::kOtherNames:
      return "the file has other names (hard links), which the write would change too.";
    // Outcomes with no refusal text, success or a plain failure, give null and pass through to the
    // caller.
    default:
      return nullptr;
  }
}

}  // namespace

os::UniqueFile openGuardedFile(const std::string& path, const char* mode) {
  os::GuardedFile opened = os::openRegularFile(path, mode);
  if (const char* reason = refusalReason(opened.outcome)) {
    // Only the first mode letter picks the verb: "w" and "wb" read as write, anything else as
    // read.
    const char* verb = mode[0] == 'w' ? "write" : "read";
    throw LauncherException(std::string("Refused to ") + verb + " " + escapedName(path) + ": " +
                            reason);
  }
  if (!opened.file) errno = opened.errorNumber;
  return std::move(opened.file);
}

bool writeGuardedTextFile(const std::string& path, const std::string& text) {
  os::UniqueFile file = openGuardedFile(path, "w");
  if (!file) return false;
  // Cleared so that a short write with no error code of its own leaves errno at 0. The file is
  // closed even after a short write.
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace vd
