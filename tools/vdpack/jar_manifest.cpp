/*
 * Reads a jar's META-INF/MANIFEST.MF and pulls out Main-Class and Class-Path. ZipFile adapts an
 * open file to ZipSource so readZipEntry can fetch the manifest, capped at 1 MiB. parseJarManifest
 * splits the text into lines, joins continuation lines into headers up to the first blank line,
 * and matches the two names case-insensitively. Class-Path is split on spaces and tabs, with %XX
 * escapes decoded. The path-taking overload makes every error start with the jar path exactly
 * once.
 */
#include "jar_manifest.h"

#include <cctype>
#include <cstdio>

#include "core/exceptions.h"
#include "os/files.h"

namespace vd::pack {
namespace {

constexpr const char* kManifestName = "META-INF/MANIFEST.MF";
constexpr size_t kMaxManifestSize = 1 << 20;

// A jar read through its open file.
class ZipFile : public ZipSource {
 public:
  // The size is taken once at open and cached. read throws on any short read, so callers get
  // exactly `length` bytes or an exception.
  explicit ZipFile(const std::string& path) : path_(path), file_(os::openFile(path, "rb")) {
    if (!file_) throw LauncherException(path + ": cannot open the jar");
    int64_t size = os::fileSize(file_.get());
    if (size < 0) throw LauncherException(path + ": cannot read the jar");
    size_ = static_cast<uint64_t>(size);
  }
  uint64_t size() const override { return size_; }
  std::string read(uint64_t offset, size_t length) const override {
    std::string bytes(length, '\0');
    if (!os::seekFile(file_.get(), static_cast<int64_t>(offset), SEEK_SET) ||
        std::fread(bytes.data(), 1, length, file_.get()) != length)
      throw LauncherException(path_ + ": cannot read the jar");
    return bytes;
  }

 private:
  std::string path_;
  os::UniqueFile file_;
  uint64_t size_ = 0;
};

std::vector<std::string> manifestLines(const std::string& text) {
  // Starts with one empty line, so text without breaks is a single line, and text ending in a
  // break gets a trailing empty line.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // CRLF counts as one break: the CR is skipped and the LF ends the line, while a lone CR or LF
    // ends one too.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

bool sameNameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both names must end together, so "Main-Classes" does not match "Main-Class".
  return i == a.size() && !b[i];
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A relative URL's %XX escapes decoded; a '%' that starts no escape stays.
std::string decodeUrl(const std::string& url) {
  std::string path;
  for (size_t i = 0; i < url.size(); ++i) {
    // Two characters must follow the '%': "%41" becomes 'A', while a "%4" at the end stays as it
    // is.
    int high = i + 2 < url.size() && url[i] == '%' ? hexDigit(url[i + 1]) : -1;
    int low = high >= 0 ? hexDigit(url[i + 2]) : -1;
    if (low < 0) {
      path += url[i];
      continue;
    }
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

std::vector<std::string> splitClassPath(const std::string& value) {
  std::vector<std::string> items;
  size_t at = 0;
  while ((at = value.find_first_not_of(" \t", at)) != std::string::npos) {
    // For the last item, end is npos: substr takes the rest, and the next search from npos also
    // gives npos, ending the loop.
    size_t end = value.find_first_of(" \t", at);
    items.push_back(decodeUrl(value.substr(at, end - at)));
    at = end;
  }
  return items;
}

}  // namespace

JarManifest parseJarManifest(const std::string& text) {
  std::vector<std::string> headers;
  std::vector<std::string> lines = manifestLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The main section ends at the first empty line; the per-entry sections after it are ignored.
    if (line.empty()) break;
    // A line starting with a space continues the previous header, and only that one space is
    // dropped.
    if (line[0] == ' ') {
      if (headers.empty())
        throw LauncherException("the manifest's line " + std::to_string(i + 1) +
                                " continues no header");
      headers.back() += line.substr(1);
      continue;
    }
    headers.push_back(line);
  }
  JarManifest manifest;
  for (const std::string& header : headers) {
    // The split is at the first ": ", so a value may itself contain ": ".
    size_t colon = header.find(": ");
    if (colon == std::string::npos || colon == 0)
      throw LauncherException("the manifest holds \"" + header + "\", which is no header");
    std::string name = header.substr(0, colon);
    std::string value = header.substr(colon + 2);
    // A repeated header overwrites the earlier value.
    if (sameNameIgnoringCase(name, "Main-Class")) manifest.mainClass = value;
    if (sameNameIgnoringCase(name, "Class-Path")) manifest.classPath = splitClassPath(value);
  }
  return manifest;
}

JarManifest readJarManifest(const ZipSource& jar) {
  std::optional<std::string> text = readZipEntry(jar, kManifestName, kMaxManifestSize);
  // A jar without a manifest yields an empty JarManifest rather than an error.
  return text ? parseJarManifest(*text) : JarManifest();
}

JarManifest readJarManifest(const std::string& path) {
  try {
    return readJarManifest(ZipFile(path));
  } catch (const LauncherException& e) {
    // ZipFile's errors already start with "PATH:" and pass through unchanged; any other error gets
    // the prefix once.
    if (e.message().rfind(path + ":", 0) == 0) throw;
    throw LauncherException(path + ": " + e.message());
  }
}

}  // namespace vd::pack
