// The developer game server's players on disk: one file in the user's data folder holding every
// account the server has made (the returning player's and each new player's, by user id, each
// the record PlayerState::toJson gives) and the user id the next new account gets, so a new
// player never takes an id an earlier run used. A save replaces the file as a whole (temporary
// file, fsync, rename, the folder synced), so a server stopped at any moment leaves the last
// save whole. A file that cannot be read (no JSON, another version, an account that is no whole
// player, an unreadable file) is set aside beside it with a message, and the server starts with
// no player kept. One server at a time keeps a file: a second one finds it locked and keeps
// nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "devserver/Namespace.h"
#include "devserver/StandIn.h"
#include "engine/platform/JsonValue.h"

namespace devserver::returning {

class PlayerFile {
 public:
  using Log = std::function<void(const std::string&)>;

  // Opens and reads `file` (its folder made when missing); an absent file keeps no player yet.
  explicit PlayerFile(std::filesystem::path file, Log log = {});
  ~PlayerFile();
  PlayerFile(const PlayerFile&) = delete;
  PlayerFile& operator=(const PlayerFile&) = delete;

  // devserver/players.json in the client's user data folder ($XDG_DATA_HOME/vxclient, else
  // ~/.local/share/vxclient); empty when there is none.
  static std::filesystem::path defaultPath();

  // False when another server holds the file, or its folder cannot be made: nothing is saved.
  bool usable() const { return lock_ >= 0; }
  const std::filesystem::path& path() const { return file_; }

  // The returning player as the file keeps it; as the fixture gives it when the file keeps
  // none, or when `fresh`.
  PlayerState returningPlayer(bool fresh) const;
  // A new player on an account of its own, under the next user id (kept by the next save).
  PlayerState newPlayer();

  // Writes `player`'s account into the file; true when the file holds it as it is now. A file
  // already holding it is not written again.
  bool save(const PlayerState& player);

  // The players the file keeps, one record per account.
  static constexpr int kVersion = 1;
  // New accounts are numbered from here, clear of the fixtures' user ids.
  static constexpr long long kFirstNewUserId = 10001;

 private:
  void load();
  void setAside(const std::string& why);

  std::filesystem::path file_;
  Log log_;
  int lock_ = -1;
  engine::json::Value accounts_;  // user id text -> the account's record
  long long nextUserId_ = kFirstNewUserId;
  std::string written_;  // the file's text as last read or written
};

}  // namespace devserver::returning
