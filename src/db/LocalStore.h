// The per-user local store: one SQLite database per player in the user's data directory, holding
// copies of the player's owned objects as the server last reported them. Values are always bound,
// never pasted into SQL; a database that cannot be opened or fails its check is rebuilt empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/platform/JsonFwd.h"

struct sqlite3;
struct sqlite3_stmt;

class LocalStore {
 public:
  using Value = engine::json::Value;
  // A value bound to a statement parameter.
  using Bind = std::variant<std::int64_t, double, std::string, std::nullptr_t>;

  static LocalStore& getInstance();
  // Closes the database and forgets the directory override (fresh process state).
  static void reset();

  // Where the database files live; default: "db" in the user's data directory.
  void setDirectory(const std::filesystem::path& dir);

  // The user id in its stored form: a whole number written in decimal ("1001", never "1001.0").
  // Nothing for an id that is no whole positive number.
  static std::optional<std::string> normalizeUserId(const Value& userId);

  // The game server the following users belong to: one server's player never reads another's
  // copy, even under the same user id. Nothing (the default) keeps one file per user id.
  void setServerScope(const Value& serverId);

  // Makes `userId` the open database (opening, creating or rebuilding its file). False when the
  // id is unusable or no database can be made; every operation then reads empty and writes
  // nothing. An unusable id is reported once until a usable one is used.
  bool use(const Value& userId);
  // The user whose database is open ("" when none).
  const std::string& currentUser() const { return user_; }
  // Opens the current user's database again (e.g. after a rebuild elsewhere); closes on failure.
  void close();

  // Empties every table of the copies of what the server reports (heroes, their skills and worn
  // items, the bag, war spirits, player values, stage records and resets, the nightmare copy's
  // record), in one transaction; the saved line-ups stay (a line-up keeps only owned heroes of
  // them). False, with nothing changed, when no database is open or a statement fails.
  bool clearServerCopies();
  // Runs one statement with bound values; false (and a printed line) on failure.
  bool exec(std::string_view sql, const std::vector<Bind>& binds = {});
  // The JSON records in the first column of each result row (malformed ones are skipped).
  std::vector<Value> queryRecords(std::string_view sql, const std::vector<Bind>& binds = {});
  // Every result row's columns as whole numbers (NULL as 0, a real past 64 bits as the nearest
  // end), in result order; nothing (and a printed line) when the query fails, also after some
  // rows, so a failure never reads as fewer rows.
  std::optional<std::vector<std::vector<std::int64_t>>> queryInts(
      std::string_view sql, const std::vector<Bind>& binds = {});
  // The first column of the first row as a number; nothing without a row, for NULL, and (with a
  // printed line) when the query fails.
  std::optional<std::int64_t> queryInt(std::string_view sql, const std::vector<Bind>& binds = {});
  // Runs `work` inside one transaction (nested inside an open one, as a savepoint of it); rolled
  // back when it returns false.
  template <class F>
  bool transaction(F work) {
    if (!exec("SAVEPOINT work")) return false;
    if (!work()) {
      ++rollbacks_;
      exec("ROLLBACK TO work");
      exec("RELEASE work");
      return false;
    }
    return exec("RELEASE work");
  }
  // While one lives, the writes to the open database (however many) are kept in one transaction
  // and stored together with one commit when it ends; with no database open it does nothing.
  class Together {
   public:
    Together();
    ~Together();
    Together(const Together&) = delete;
    Together& operator=(const Together&) = delete;

   private:
    bool open_ = false;
  };

  // Changes whenever what the open database holds may have changed (a row written, a
  // transaction rolled back, a database opened or closed), so a reader may keep what it read
  // until the stamp moves on. Never the same for two openings in one process.
  struct Stamp {
    std::uint64_t opening = 0;
    std::uint64_t rollbacks = 0;
    std::int64_t changes = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp stamp() const;

  // The file of a user's database (for tests and reports).
  std::filesystem::path databaseFile(const std::string& normalizedUserId) const;

  // Result shapes of conditional lookups: none -> an empty record, one -> the record itself,
  // several -> a list in stored order.
  static Value shapeMatches(std::vector<Value> records);
  // Whole-table reads are always lists.
  static Value asList(std::vector<Value> records);
  // Bind form of a cell: a whole number as an integer, another number as a real, a text as is.
  static Bind bindOf(const Value& cell);
  // A cell read as a number (numeric texts included), kept whole when it is whole; `def` when it
  // is no number.
  static Value numberValue(const Value& cell, double def = 0);

  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

 private:
  LocalStore() = default;
  bool openFile(const std::filesystem::path& file);
  bool createSchema();
  bool upgradeFromVersion1();
  std::filesystem::path directory() const;
  std::string queryRecordsText(std::string_view sql);
  // The statement of `sql`, prepared once per open database and kept (at most kMaxStatements),
  // reset and with the values bound; null (printed) when it does not prepare.
  struct StatementReset {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementReset>;
  Statement prepare(std::string_view sql, const std::vector<Bind>& binds);
  static constexpr std::size_t kMaxStatements = 256;

  sqlite3* db_ = nullptr;
  std::uint64_t openings_ = 0;  // counts every open and close, never reset
  std::uint64_t rollbacks_ = 0;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  std::string user_;
  bool unusableIdSaid_ = false;  // the refusal of an unusable id was printed since the last use
  std::filesystem::path dirOverride_;
  std::string serverScope_;
};
