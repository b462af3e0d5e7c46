/*
 * Finds and reads asset files below one resource root, and reads and writes the user's own files
 * in a separate directory. An asset path is brought to a normal relative form, then looked up in a
 * listing of the root that is taken once; the disk is asked only for paths that pass through a
 * link or when the listing failed. Results, misses included, stay cached until the root changes or
 * the caches are purged, so a file added later is not seen before that. User files skip these
 * caches and are replaced through a temporary file and a rename.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/platform/Singleton.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The path without a leading "res" part when it is in normal form already (no empty, "." or
// ".." part, no slash at either end), as most asset paths are; nothing otherwise.
std::optional<std::string_view> alreadyNormal(std::string_view path, bool dropResPrefix) {
  // One prefix at most is dropped: "res/ui/a.png" gives "ui/a.png" and "res/res/a" gives "res/a".
  // The result is a view into the caller's text and lives no longer than that text.
  if (dropResPrefix && path.starts_with("res/")) path.remove_prefix(4);
  if (path.empty() || path.back() == '/' || (dropResPrefix && path == "res")) return std::nullopt;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    // Without a further slash the length is a huge number, which substr cuts to the end of the
    // text.
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    if (slash == std::string_view::npos) return path;
    start = slash + 1;
  }
}

// Splits a relative path at '/', drops empty and "." parts and applies "..". Nothing when a
// ".." would climb above the start or nothing remains.
std::optional<std::string> joinParts(std::string_view path, bool dropResPrefix) {
  if (auto plain = alreadyNormal(path, dropResPrefix)) return std::string(*plain);
  std::vector<std::string_view> parts;
  bool first = true;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    // Only the first real part can be the prefix, so "./res/a" gives "a" but "b/res/a" keeps its
    // "res".
    if (first && dropResPrefix && part == "res") {
      first = false;
      continue;
    }
    first = false;
    if (part == "..") {
      // "a/../b" gives "b", while "a/../../b" fails. A dropped "res" is no level to climb out of,
      // so "res/../b" fails too.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return std::nullopt;
  std::string out;
  for (auto p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

// The part of `path` below `base`, when `path` lies under it (both in lexically normal form).
std::optional<fs::path> below(const fs::path& path, const fs::path& base) {
  if (base.empty()) return std::nullopt;
  // Compares whole path elements, not characters, so "/data/res2" is not below "/data/res". A path
  // equal to the base gives an empty path, not nothing.
  auto [b, p] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  // A trailing separator of base shows as a last empty element.
  if (b != base.end() && !(std::next(b) == base.end() && b->empty())) return std::nullopt;
  fs::path rest;
  for (; p != path.end(); ++p) rest /= *p;
  return rest;
}

// Follows links in the part of the path that exists and only tidies the rest, so a missing file
// still gets a path. On an error the links stay unresolved.
fs::path realPath(const fs::path& p) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) return fs::absolute(p, ec).lexically_normal();
  return out;
}

// The whole content of a file known to be a regular file.
template <class Out>
std::optional<Out> readRegular(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Out data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

// Takes an optional so that a refused path passes straight through as a failed read. The kind is
// checked before opening, because opening a directory can succeed and opening a pipe can block.
template <class Out>
std::optional<Out> readWhole(const std::optional<fs::path>& file) {
  if (!file) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*file, ec)) return std::nullopt;
  return readRegular<Out>(*file);
}

}  // namespace

// The user directory is only worked out here; it is made on disk when a user file is first asked
// for.
FileUtils::FileUtils() : userDir_(defaultUserDataDir()) {
  setResourceRoot(defaultResourceRoot());
}

FileUtils& FileUtils::getInstance() {
  return Singleton<FileUtils>::get([] { return new FileUtils(); });
}

void FileUtils::reset() {
  Singleton<FileUtils>::reset();
}

fs::path FileUtils::defaultResourceRoot() {
  std::error_code ec;
  // The link names the running program itself, so the result does not depend on the working
  // directory.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "res";
    if (fs::is_directory(beside, ec)) return beside;
  }
  return sourceResourceRoot();
}

fs::path FileUtils::sourceResourceRoot() {
  return fs::path(VX_SOURCE_RES);
}

bool FileUtils::setResourceRoot(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    // A bad directory never replaces a root already set. With none set, as in the constructor, it
    // is stored anyway and the call still returns false at the end.
    if (!root_.empty()) {
      std::printf("FileUtils: resource root %s is no directory; keeping %s\n", dir.c_str(),
                  root_.c_str());
      return false;
    }
    // No usable root at all: keep the path so that every lookup fails cleanly.
    std::printf("FileUtils: resource root %s is no directory\n", dir.c_str());
  }
  root_ = dir;
  // Two spellings of the root are kept, one as written and one with links followed, since an
  // absolute asset path may use either.
  absRoot_ = fs::absolute(dir, ec).lexically_normal();
  realRoot_ = realPath(dir);
  // Cached entries and the listing belong to the old root.
  purgeCachedEntries();
  return fs::is_directory(dir, ec);
}

// Nothing here means only that the text is not in normal form; normalizePath() may still accept
// it. A NUL is refused because system calls would end the path there.
std::optional<std::string_view> FileUtils::normalFormWithin(std::string_view assetPath) {
  if (assetPath.find('\0') != std::string_view::npos) return std::nullopt;
  return alreadyNormal(assetPath, true);
}

std::optional<std::string> FileUtils::normalizePath(std::string_view assetPath) const {
  if (assetPath.empty() || assetPath.find('\0') != std::string_view::npos) return std::nullopt;
  // The "res" prefix is dropped for relative paths only. In an absolute path below the root, a
  // "res" part is a real directory and stays.
  if (assetPath.front() != '/') return joinParts(assetPath, true);
  fs::path abs = fs::path(assetPath).lexically_normal();
  auto rest = below(abs, absRoot_);
  if (!rest) rest = below(abs, realRoot_);
  if (!rest) return std::nullopt;
  return joinParts(rest->generic_string(), false);
}

void FileUtils::purgeCachedEntries() const {
  resolved_.clear();
  listing_.clear();
  listed_ = false;
  listingUsable_ = false;
}

const FileUtils::Listing* FileUtils::listing() const {
  if (!listed_) {
    // Set before the scan, so a failed one is not repeated on every lookup; purgeCachedEntries()
    // allows another.
    listed_ = true;
    listingUsable_ = true;
    std::error_code ec;
    if (fs::is_directory(realRoot_, ec)) {
      // The iterator does not descend into linked directories, so what lies behind a link is
      // absent from the listing and is resolved on disk instead.
      fs::recursive_directory_iterator it(realRoot_, fs::directory_options::skip_permission_denied,
                                          ec);
      for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (listing_.size() >= kMaxListedEntries) {
          // Treated as an error so that the partial listing is thrown away; kept, it would report
          // existing files as missing.
          ec = std::make_error_code(std::errc::file_too_large);
          break;
        }
        // The kinds come with the listing itself; only a link is looked at further (later,
        // when a path through it is asked for).
        Kind kind = it->is_symlink(ec)        ? Kind::Link
                    : it->is_regular_file(ec) ? Kind::File
                    : it->is_directory(ec)    ? Kind::Directory
                                              : Kind::Other;
        if (ec) break;
        // Keys are relative to the root with '/' between parts, the same form normalizePath()
        // returns.
        listing_.emplace(it->path().lexically_relative(realRoot_).generic_string(), kind);
      }
    }
    if (ec) {
      std::printf("FileUtils: cannot list %s (%s); resolving asset paths one by one\n",
                  realRoot_.c_str(), ec.message().c_str());
      listing_.clear();
      listingUsable_ = false;
    }
  }
  return listingUsable_ ? &listing_ : nullptr;
}

FileUtils::Resolved FileUtils::resolveOnDisk(const std::string& rel) const {
  Resolved entry;
  fs::path real = realPath(realRoot_ / rel);
  // Tested after links are followed: a link leading out of the root yields no file, even though
  // its asset path looked fine. A missing file inside the root still gets its path.
  if (below(real, realRoot_)) {
    std::error_code ec;
    entry.regular = fs::is_regular_file(real, ec);
    entry.file = std::move(real);
  }
  return entry;
}

const FileUtils::Resolved& FileUtils::resolve(std::string_view assetPath) const {
  if (auto it = resolved_.find(assetPath); it != resolved_.end()) return it->second;
  Resolved entry;
  if (auto rel = normalizePath(assetPath)) {
    const Listing* list = listing();
    // A link anywhere on the way is followed on disk; anything else the listing answers.
    bool throughLink = list == nullptr;
    // Checks each leading part in turn: for "a/b/c.png" it looks up "a", "a/b" and then the whole
    // path, stopping at the first link.
    for (std::size_t slash = 0; !throughLink && slash != std::string::npos;) {
      slash = rel->find('/', slash + 1);
      auto it = list->find(std::string_view(*rel).substr(0, slash));
      throughLink = it != list->end() && it->second == Kind::Link;
    }
    if (throughLink) {
      entry = resolveOnDisk(*rel);
    } else {
      auto it = list->find(*rel);
      entry.regular = it != list->end() && it->second == Kind::File;
      entry.file = realRoot_ / *rel;
    }
  }
  // Emptied before the new entry goes in, so the returned reference is good. It points into the
  // cache and must not be held across later lookups or a purge.
  if (resolved_.size() >= kMaxResolvedPaths) resolved_.clear();
  return resolved_.emplace(std::string(assetPath), std::move(entry)).first->second;
}

// A path comes back even when no such file exists; isFileExist() tells the two apart, and is false
// for directories.
std::optional<fs::path> FileUtils::fullPathForFilename(std::string_view assetPath) const {
  return resolve(assetPath).file;
}

bool FileUtils::isFileExist(std::string_view assetPath) const {
  return resolve(assetPath).regular;
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view assetPath) const {
  const Resolved& r = resolve(assetPath);
  if (!r.regular) return std::nullopt;
  // `regular` is set only together with `file`, so the dereference has a value.
  return readRegular<std::string>(*r.file);
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(
    std::string_view assetPath) const {
  const Resolved& r = resolve(assetPath);
  if (!r.regular) return std::nullopt;
  return readRegular<std::vector<unsigned char>>(*r.file);
}

fs::path FileUtils::defaultUserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored. An empty HOME counts as unset, and the account's password
  // entry is asked next; if that fails too, the path is empty and ensureUserDataDir() reports it.
  if (xdg && *xdg == '/') return fs::path(xdg) / "vxclient";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  return fs::path(home) / ".local" / "share" / "vxclient";
}

std::optional<fs::path> FileUtils::ensureUserDataDir() const {
  if (userDir_.empty()) {
    std::printf("FileUtils: no user data directory (neither XDG_DATA_HOME nor HOME is set)\n");
    return std::nullopt;
  }
  return ensureOwnerOnlyDir(userDir_);
}

std::optional<fs::path> FileUtils::ensureOwnerOnlyDir(const fs::path& made) {
  std::error_code ec;
  fs::path dir = fs::absolute(made, ec).lexically_normal();
  if (ec) return std::nullopt;
  // Every directory made here is the user's own (0700).
  fs::path walk;
  for (const auto& part : dir) {
    walk /= part;
    if (part.empty() || walk == walk.root_path()) continue;
    if (fs::is_directory(walk, ec)) continue;
    // EEXIST is let through because another process may have made the directory since the check.
    // If a plain file holds the name, the final check fails. Directories that already existed keep
    // their mode.
    if (mkdir(walk.c_str(), 0700) != 0 && errno != EEXIST) {
      std::printf("FileUtils: cannot make %s: %s\n", walk.c_str(), std::strerror(errno));
      return std::nullopt;
    }
  }
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  return dir;
}

std::optional<fs::path> FileUtils::userFilePath(std::string_view name) const {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  auto rel = joinParts(name, false);
  if (!rel) return std::nullopt;
  // Makes the user directory even when the caller only wants to read. Subdirectories within `name`
  // are not made, so writing "saves/a" needs "saves" to exist.
  auto dir = ensureUserDataDir();
  if (!dir) return std::nullopt;
  return *dir / *rel;
}

// Takes any path as it is, with no tie to the resource root or the user directory.
std::optional<std::string> FileUtils::readFile(const fs::path& file) {
  return readWhole<std::string>(file);
}

std::optional<std::string> FileUtils::readUserFile(std::string_view name) const {
  return readWhole<std::string>(userFilePath(name));
}

bool FileUtils::writeUserFile(std::string_view name, std::string_view data) const {
  auto file = userFilePath(name);
  return file && writeFileAtomically(*file, data);
}

bool FileUtils::writeFileAtomically(const fs::path& file, std::string_view data) {
  // The temporary file sits beside the target so that the rename stays within one file system,
  // where it replaces the old file in one step. mkstemp writes the real name into this string.
  std::string tmpl = file.string() + ".tmpXXXXXX";
  int fd = mkstemp(tmpl.data());  // created 0600
  if (fd < 0) {
    std::printf("FileUtils: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  const char* p = data.data();
  std::size_t left = data.size();
  // One write may take only part: if 4096 of 10000 bytes go out, `p` moves on and 5904 remain. An
  // interrupted call is simply repeated.
  while (ok && left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && fsync(fd) == 0;
  int err = errno;
  // close() stands first so that the descriptor is released even after an earlier failure.
  ok = (close(fd) == 0) && ok;
  if (ok && std::rename(tmpl.c_str(), file.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    // On failure the temporary file goes away and the previous content of the target stays as it
    // was.
    unlink(tmpl.c_str());
    std::printf("FileUtils: cannot write %s: %s\n", file.c_str(), std::strerror(err));
  }
  return ok;
}

}  // namespace engine
