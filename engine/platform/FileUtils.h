// Files of the client: the resource root every asset is read under, the user's data directory,
// and the path rules that keep either from being left. An asset path that would lead outside
// the resource root (by "..", an absolute path elsewhere or a symbolic link) is never opened.
//
// Asset paths are resolved without touching the file system once the root is known: the first
// lookup lists the resource root once (its files, folders and links, links not followed), and
// every lookup is answered from that listing and kept. A path that is or passes through a link
// is resolved the careful way the first time (every link followed, the real file checked to lie
// under the real root) and that answer is kept. The assets under the root are the shipped ones
// and do not change while the client runs; a new root (setResourceRoot) or purgeCachedEntries
// forgets the listing and every resolution.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& getInstance();
  // Back to the default resource root and user data directory.
  static void reset();

  // The res/ beside the running binary when it exists, else the source tree's res/.
  static std::filesystem::path defaultResourceRoot();
  // The res/ of the source tree the binary was built from.
  static std::filesystem::path sourceResourceRoot();
  // Sets the resource root (the app's --res option); false, root unchanged, for no directory.
  bool setResourceRoot(const std::filesystem::path& dir);
  const std::filesystem::path& getResourceRoot() const { return root_; }

  // The normal form of an asset path, relative to the resource root: "." parts and repeated
  // slashes dropped, ".." applied, a leading "res/" (the root itself, as the game writes its
  // paths) removed: "res/ui//a/../b.png" -> "ui/b.png". Nothing for a path that leaves the
  // root, names the root itself, is empty or holds a NUL. An absolute path counts only when it
  // lies under the root.
  std::optional<std::string> normalizePath(std::string_view assetPath) const;
  // The normal form as a part of the path itself, when the path is in normal form but for a
  // leading "res/" (as most are), so that a lookup by it needs no copy; nothing otherwise, and
  // normalizePath tells.
  static std::optional<std::string_view> normalFormWithin(std::string_view assetPath);
  // The file an asset path names, with every link followed; nothing when it is refused by
  // normalizePath or its real location is outside the root.
  std::optional<std::filesystem::path> fullPathForFilename(std::string_view assetPath) const;
  // True for a regular file under the root.
  bool isFileExist(std::string_view assetPath) const;
  // Forgets every resolved asset path (a tool that changed files under the root).
  void purgeCachedEntries() const;
  // How many asset paths are resolved and kept; at most kMaxResolvedPaths, beyond which the
  // resolutions start over, so that no stream of new paths grows memory without end.
  std::size_t resolvedPathCount() const { return resolved_.size(); }
  static constexpr std::size_t kMaxResolvedPaths = 1 << 16;
  // A root with more entries than this is not listed; its paths are resolved one by one.
  static constexpr std::size_t kMaxListedEntries = 1 << 20;
  // A file's content; nothing when it is refused, absent or unreadable.
  std::optional<std::string> getStringFromFile(std::string_view assetPath) const;
  std::optional<std::vector<unsigned char>> getDataFromFile(std::string_view assetPath) const;

  // $XDG_DATA_HOME/vxclient, else ~/.local/share/vxclient; empty when neither can be found.
  static std::filesystem::path defaultUserDataDir();
  // Moves the user data directory elsewhere (tests use a temporary directory).
  void setUserDataDir(const std::filesystem::path& dir) { userDir_ = dir; }
  const std::filesystem::path& getUserDataDir() const { return userDir_; }
  // The user data directory, created owner-only (0700) when missing; nothing when it cannot
  // be made.
  std::optional<std::filesystem::path> ensureUserDataDir() const;
  // A directory (absolute, lexically normal), each missing part made owner-only (0700);
  // nothing when it cannot be made.
  static std::optional<std::filesystem::path> ensureOwnerOnlyDir(const std::filesystem::path& dir);
  // A file of the user data directory by a relative name; nothing when the name leaves the
  // directory or the directory cannot be made.
  std::optional<std::filesystem::path> userFilePath(std::string_view name) const;

  // Replaces a file as a whole: the data goes to a temporary file beside it (owner-only, 0600)
  // which is then renamed over it, so a reader never sees half a file. False on failure
  // (printed); the old file is then untouched and no temporary file stays behind.
  static bool writeFileAtomically(const std::filesystem::path& file, std::string_view data);

  // The content of a regular file by its full path; nothing when it is absent, no regular
  // file or unreadable.
  static std::optional<std::string> readFile(const std::filesystem::path& file);
  // A user file's content; nothing when it is absent, unreadable or its name is refused.
  std::optional<std::string> readUserFile(std::string_view name) const;
  // Writes a user file atomically (see writeFileAtomically); false when refused or failed.
  bool writeUserFile(std::string_view name, std::string_view data) const;

 private:
  FileUtils();

  // One asset path's resolution: the real file under the root (none when refused or outside)
  // and whether it is a regular file.
  struct Resolved {
    std::optional<std::filesystem::path> file;
    bool regular = false;
  };
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  enum class Kind : unsigned char { File, Directory, Link, Other };
  using Listing = std::unordered_map<std::string, Kind, PathHash, std::equal_to<>>;
  const Resolved& resolve(std::string_view assetPath) const;
  // The root's listing, made on first use; null when the root could not be listed whole.
  const Listing* listing() const;
  // The careful way: every link followed, the real file checked to lie under the real root.
  Resolved resolveOnDisk(const std::string& rel) const;

  std::filesystem::path root_;      // as given, for messages
  std::filesystem::path absRoot_;   // absolute, lexically normal
  std::filesystem::path realRoot_;  // with links resolved, for the containment check
  std::filesystem::path userDir_;
  // By the asset path as the caller wrote it.
  mutable std::unordered_map<std::string, Resolved, PathHash, std::equal_to<>> resolved_;
  mutable Listing listing_;  // by the path relative to the real root ("spine/001.json")
  mutable bool listed_ = false;
  mutable bool listingUsable_ = false;
};

}  // namespace engine
