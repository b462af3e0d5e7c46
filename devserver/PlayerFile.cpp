/*
 * Holds the accounts in memory as one JSON object and mirrors it to a file guarded by a lock.
 * Construction makes the folder, takes the lock and then loads, so without the lock nothing is
 * read and every save is refused. Loading checks the whole file before it takes over any of it.
 * Players are handed out as separate objects, so what happens to them reaches the accounts through
 * a save, which writes when the resulting text differs from the last one read or written.
 */
#include "devserver/PlayerFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "devserver/ReturningPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

namespace fs = std::filesystem;

namespace devserver::returning {

namespace {

using Value = engine::json::Value;
namespace json = engine::json;

// No file of players comes near this; a bigger one is not read.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

PlayerFile::PlayerFile(fs::path file, Log log)
    : file_(std::move(file)), log_(std::move(log)), accounts_(Value::object()) {
  if (!engine::FileUtils::ensureOwnerOnlyDir(file_.parent_path())) {
    // An empty `std::function` throws when called, so each message first checks that a log was
    // given.
    if (log_) log_("devserver: cannot make the folder of " + file_.string() + "; no player kept");
    return;
  }
  // The lock sits on a file of its own because a save replaces the players' file by a rename: a
  // lock on that file would stay with the replaced one, and a second server could lock the new
  // one.
  const fs::path lockFile = file_.string() + ".lock";
  lock_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // LOCK_NB makes a second server fail at once instead of waiting. The exchange below leaves
  // `lock_` at -1, which makes usable() false and keeps the destructor from closing the descriptor
  // twice.
  if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    ::close(std::exchange(lock_, -1));
    if (log_) log_("devserver: " + file_.string() + " is kept by another server; no player kept");
    return;
  }
  if (lock_ < 0) {
    if (log_) log_("devserver: cannot lock " + file_.string() + "; no player kept");
    return;
  }
  load();
}

PlayerFile::~PlayerFile() {
  // Closing the descriptor releases the lock; the empty lock file stays on disk for the next run.
  if (lock_ >= 0) ::close(lock_);
}

fs::path PlayerFile::defaultPath() {
  const fs::path dir = engine::FileUtils::defaultUserDataDir();
  return dir.empty() ? fs::path() : dir / "devserver" / "players.json";
}

// Members are assigned at the very end, so each early return leaves no accounts and the first new
// id as they were constructed.
void PlayerFile::load() {
  std::error_code ec;
  const auto status = fs::status(file_, ec);
  if (status.type() == fs::file_type::not_found) return;
  if (!fs::is_regular_file(status)) return setAside("it is no regular file");
  const auto size = fs::file_size(file_, ec);
  if (ec || size > kMaxFileBytes) return setAside("it is too big or its size unknown");
  const auto text = engine::FileUtils::readFile(file_);
  if (!text) return setAside("it cannot be read");
  const auto record = json::parse(*text);
  if (!record || !record->is_object()) return setAside("it is no JSON record");
  const auto version = json::toInteger<int>(json::member(*record, "version"), 0, 1 << 30);
  // A version that is missing or no integer in range reads as an empty optional, which also
  // differs from `kVersion`.
  if (version != kVersion) {
    return setAside("it is of version " + json::member(*record, "version").dump() + ", not " +
                    std::to_string(kVersion));
  }
  const Value& accounts = json::member(*record, "accounts");
  const auto next = json::toInteger<long long>(json::member(*record, "nextUserId"), 1,
                                               std::numeric_limits<long long>::max());
  if (!accounts.is_object() || !next) return setAside("it lists no accounts");
  // The next id must lie above every kept account, whatever the file says: with "nextUserId" 10003
  // and an account 10007, the next new player gets 10008.
  long long nextId = std::max(*next, kFirstNewUserId);
  for (auto it = accounts.begin(); it != accounts.end(); ++it) {
    const auto player = PlayerState::fromJson(it.value());
    // Each key must be exactly its player's id as text, since save() finds the account to replace
    // by that text.
    if (!player || std::to_string(player->userId()) != it.key()) {
      return setAside("the account " + it.key() + " is no whole player");
    }
    nextId = std::max(nextId, player->userId() + 1);
  }
  accounts_ = accounts;
  nextUserId_ = nextId;
  written_ = *text;
}

void PlayerFile::setAside(const std::string& why) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const fs::path aside = file_.string() + ".unreadable-" + std::to_string(now.count());
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (log_) {
    log_("devserver: " + file_.string() + " cannot be read (" + why + "); " +
         (ec ? "it could not be moved aside (" + ec.message() + ")"
             : "set aside as " + aside.string()) +
         "; the players start afresh");
  }
}

PlayerState PlayerFile::returningPlayer(bool fresh) const {
  const std::string key = std::to_string(kUserId);
  // `fresh` passes over the kept account without removing it; a record of the other kind is passed
  // over too.
  if (!fresh && accounts_.contains(key)) {
    if (auto kept = PlayerState::fromJson(accounts_[key]);
        kept && kept->kind() == Player::Returning)
      return *kept;
  }
  return PlayerState(Player::Returning);
}

PlayerState PlayerFile::newPlayer() {
  // The id is used up in memory at once but reaches the disk with the next save; without one, a
  // later run may hand it out again.
  return PlayerState(Player::New, nextUserId_++);
}

bool PlayerFile::save(const PlayerState& player) {
  if (!usable()) return false;
  accounts_[std::to_string(player.userId())] = player.toJson();
  Value record = {{"version", kVersion}, {"nextUserId", nextUserId_}, {"accounts", accounts_}};
  std::string text = record.dump();
  if (text == written_) return true;
  // A failed write leaves `written_` at the old text, so the next save with the same player tries
  // again instead of taking the file as up to date.
  if (!engine::FileUtils::writeFileAtomically(file_, text)) return false;
  // The rename itself on disk too, so a machine that stops right after still has the file.
  if (const int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  written_ = std::move(text);
  return true;
}

}  // namespace devserver::returning
