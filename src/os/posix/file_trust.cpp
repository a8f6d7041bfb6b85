#include "os/file_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <optional>
#include <string>

#include "os/text.h"

namespace vd::os {
namespace {

// As many links as the kernel follows in one lookup before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::deque<std::string> componentsOf(const std::string& path) {
  std::deque<std::string> parts;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string childOf(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

std::string parentOf(const std::string& directory) {
  size_t slash = directory.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : directory.substr(0, slash);
}

bool ownedByTrustedUser(const struct stat& st) { return st.st_uid == 0 || st.st_uid == geteuid(); }

bool writableByOthers(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// Where another user may put or replace entries: a directory writable by group or others,
// unless it is sticky (then only an entry's owner can rename or remove it).
bool othersMayReplaceEntries(const struct stat& directory) {
  return writableByOthers(directory) && (directory.st_mode & S_ISVTX) == 0;
}

FileTrust refused(std::string reason) { return FileTrust{false, std::move(reason)}; }

// Resolves the path one entry at a time, as the kernel does, and checks each entry met on the
// way against the directory that holds it: so every link of the chain and every directory of
// the real path is checked, the links' own directories included.
class TrustWalk {
 public:
  FileTrust run(const std::string& path) {
    pending_ = componentsOf(path);
    if (path.empty() || path[0] != '/') {
      char base[PATH_MAX];
      if (!getcwd(base, sizeof base)) return statRefused(".");
      std::deque<std::string> baseParts = componentsOf(base);
      pending_.insert(pending_.begin(), baseParts.begin(), baseParts.end());
    }
    if (std::optional<FileTrust> failure = enter("/")) return *failure;
    if (!ownedByTrustedUser(directoryStat_)) return ownerRefused("/", directoryStat_);
    while (!pending_.empty()) {
      std::string name = pending_.front();
      pending_.pop_front();
      if (std::optional<FileTrust> verdict = step(name)) return *verdict;
    }
    // The path named a directory: judged as the file would be.
    if (writableByOthers(directoryStat_)) return writableRefused(directory_);
    return FileTrust{true, std::string()};
  }

 private:
  // Nothing while the walk goes on; the verdict once it has one.
  std::optional<FileTrust> step(const std::string& name) {
    if (name == ".") return std::nullopt;
    if (name == "..") return enter(parentOf(directory_));
    std::string entry = childOf(directory_, name);
    struct stat st;
    if (lstat(entry.c_str(), &st) != 0) return statRefused(entry);
    if (othersMayReplaceEntries(directoryStat_)) return writableRefused(directory_);
    if (!ownedByTrustedUser(st)) return ownerRefused(entry, st);
    if (S_ISLNK(st.st_mode)) return followLink(entry, st);
    if (!pending_.empty()) {
      if (!S_ISDIR(st.st_mode)) return refused(entry + " is not a directory");
      directory_ = entry;
      directoryStat_ = st;
      return std::nullopt;
    }
    if (writableByOthers(st)) return writableRefused(entry);
    return FileTrust{true, std::string()};
  }

  // The link's target takes its place; an absolute one starts again at the root.
  std::optional<FileTrust> followLink(const std::string& link, const struct stat& st) {
    if (++links_ > kMaxLinks) return refused("more than 40 symbolic links below " + link);
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length < 0) return statRefused(link);
    // A link that grew since lstat is read again on the next check, not trusted half-read.
    if (static_cast<size_t>(length) >= target.size()) return refused(link + " changed while read");
    target.resize(static_cast<size_t>(length));
    std::deque<std::string> parts = componentsOf(target);
    pending_.insert(pending_.begin(), parts.begin(), parts.end());
    if (!target.empty() && target[0] == '/') return enter("/");
    return std::nullopt;
  }

  // Makes `directory`, already checked on the way here (or the root), the current one.
  std::optional<FileTrust> enter(const std::string& directory) {
    struct stat st;
    if (lstat(directory.c_str(), &st) != 0) return statRefused(directory);
    directory_ = directory;
    directoryStat_ = st;
    return std::nullopt;
  }

  static FileTrust statRefused(const std::string& path) {
    return refused(path + " cannot be examined: " + systemErrorText(static_cast<uint32_t>(errno)));
  }
  static FileTrust writableRefused(const std::string& path) {
    return refused(path + " is writable by group or others");
  }
  static FileTrust ownerRefused(const std::string& path, const struct stat& st) {
    return refused(path + " is owned by user " + std::to_string(st.st_uid) +
                   ", neither root nor the running user");
  }

  std::deque<std::string> pending_;
  std::string directory_;
  struct stat directoryStat_ {};
  int links_ = 0;
};

}  // namespace

FileTrust checkFileTrust(const std::string& path) { return TrustWalk().run(path); }

}  // namespace vd::os
