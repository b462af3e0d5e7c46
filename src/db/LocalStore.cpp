#include "src/db/LocalStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "src/db/StoredFields.h"

namespace json = engine::json;
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 2;

// One table per kind of owned object; `data` holds the whole record as JSON, the other columns
// are the keys lookups use. A stack's count, and an equipment stack's quality (NULL when the
// server did not tell it) and power, are columns too: the index on (itemid, dbid, count) answers
// what the bag holds of each item and lists an item's stacks in stored order, the one on (itemid,
// quality, power) an item's best pieces, without reading a stack's record.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS item (dbid INTEGER PRIMARY KEY, itemid INTEGER, count INTEGER NOT NULL
                                 DEFAULT 0, quality REAL, power REAL NOT NULL DEFAULT 0,
                                 data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS item_holding ON item(itemid, dbid, count);
CREATE INDEX IF NOT EXISTS item_rank ON item(itemid, quality DESC, power DESC);
CREATE TABLE IF NOT EXISTS hero (heroid INTEGER PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS heroskill (heroid INTEGER PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS equipment (dbid INTEGER PRIMARY KEY, heroid INTEGER, itemid INTEGER,
                                      data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS equipment_heroid ON equipment(heroid);
CREATE TABLE IF NOT EXISTS artifact (godid INTEGER PRIMARY KEY, petid INTEGER, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS userdata (id INTEGER PRIMARY KEY CHECK (id = 1), data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS copies (kind TEXT, instancingid INTEGER, data TEXT NOT NULL,
                                   PRIMARY KEY (kind, instancingid));
CREATE TABLE IF NOT EXISTS copyrecord (id INTEGER PRIMARY KEY CHECK (id = 1), data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS eliteresets (instancingid INTEGER PRIMARY KEY, resets INTEGER);
CREATE TABLE IF NOT EXISTS team (slot TEXT PRIMARY KEY, data TEXT NOT NULL);
)sql";

// Version 1 kept a stack's count, quality and power only inside its record: the columns are added
// (and filled by upgradeFromVersion1), and the item id's index gives way to the two above.
constexpr const char* kFromVersion1 = R"sql(
ALTER TABLE item ADD COLUMN count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE item ADD COLUMN quality REAL;
ALTER TABLE item ADD COLUMN power REAL NOT NULL DEFAULT 0;
DROP INDEX IF EXISTS item_itemid;
)sql";

// Stacks read at a time while a first-version store gains its columns.
constexpr int kUpgradePage = 256;

}  // namespace

LocalStore& LocalStore::getInstance() {
  static LocalStore instance;
  return instance;
}

void LocalStore::reset() {
  auto& s = getInstance();
  s.close();
  s.dirOverride_.clear();
  s.serverScope_.clear();
}

LocalStore::~LocalStore() { close(); }

void LocalStore::setDirectory(const fs::path& dir) {
  close();
  dirOverride_ = dir;
}

fs::path LocalStore::directory() const {
  if (!dirOverride_.empty()) return dirOverride_;
  auto base = engine::FileUtils::getInstance().ensureUserDataDir();
  return base ? *base / "db" : fs::path();
}

std::optional<std::string> LocalStore::normalizeUserId(const Value& userId) {
  auto n = json::toNumber(userId);
  if (!n || *n < 1 || *n != std::floor(*n) || *n > 9.0e15) return std::nullopt;
  return json::numberText(*n);
}

void LocalStore::setServerScope(const Value& serverId) {
  std::string scope = normalizeUserId(serverId).value_or("");
  if (scope == serverScope_) return;
  close();
  serverScope_ = scope;
}

fs::path LocalStore::databaseFile(const std::string& normalizedUserId) const {
  std::string prefix = serverScope_.empty() ? "" : "s" + serverScope_ + "_";
  return directory() / (prefix + "user_" + normalizedUserId + ".sqlite");
}

void LocalStore::close() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  if (db_) ++openings_;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  user_.clear();
}

bool LocalStore::use(const Value& userId) {
  auto id = normalizeUserId(userId);
  if (!id) {
    // Said once until a usable id is used: a battle without a player asks once per unit.
    if (!unusableIdSaid_) std::printf("local store: unusable user id, nothing is stored\n");
    unusableIdSaid_ = true;
    close();
    return false;
  }
  if (db_ && user_ == *id) return true;
  close();
  fs::path dir = directory();
  std::error_code ec;
  if (dir.empty() || (!fs::create_directories(dir, ec) && ec)) {
    std::printf("local store: no directory for the database\n");
    return false;
  }
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  fs::path file = databaseFile(*id);
  if (!openFile(file)) {
    // The server holds every fact the store copies, so a damaged file is simply rebuilt.
    std::printf("local store: database %s is unusable, rebuilding it empty\n",
                file.filename().string().c_str());
    close();
    fs::remove(file, ec);
    fs::remove(fs::path(file.string() + "-wal"), ec);
    fs::remove(fs::path(file.string() + "-shm"), ec);
    if (!openFile(file)) {
      std::printf("local store: cannot create %s\n", file.filename().string().c_str());
      close();
      return false;
    }
  }
  user_ = *id;
  unusableIdSaid_ = false;
  ++openings_;
  return true;
}

LocalStore::Stamp LocalStore::stamp() const {
  return {.opening = openings_, .rollbacks = rollbacks_,
          .changes = db_ ? sqlite3_total_changes64(db_) : 0};
}

bool LocalStore::openFile(const fs::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  std::error_code ec;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace, ec);
  sqlite3_busy_timeout(db_, 200);
  auto check = queryRecordsText("PRAGMA quick_check");
  if (check != "ok") return false;
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=NORMAL");
  // A login writes the whole bag in one transaction: with the default 2 MB of page cache its
  // pages spill to the log and are written again before the commit.
  exec("PRAGMA cache_size=-32768");
  return createSchema();
}

bool LocalStore::createSchema() {
  auto version = queryInt("PRAGMA user_version");
  if (!version) return false;
  if (*version > kSchemaVersion) return false;  // written by a newer client: rebuild
  return transaction([&] {
    if (*version == 1 && !upgradeFromVersion1()) return false;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    return exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  });
}

// Each stack's columns are filled from its record as a live write of that record fills them
// (StackColumns): a count no stack can have counts 0, a quality or power that is no number tells
// none. A record that is no JSON record counts 0 and tells no quality. A record keeps its fields,
// its count then the column's, so the record and the column never disagree.
bool LocalStore::upgradeFromVersion1() {
  if (sqlite3_exec(db_, kFromVersion1, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::printf("local store: %s\n", sqlite3_errmsg(db_));
    return false;
  }
  // The stack the last page ended with; none before the first page, which starts at the lowest
  // id whatever it is.
  std::optional<std::int64_t> after;
  for (;;) {
    std::vector<std::pair<std::int64_t, std::string>> page;
    {
      Statement stmt =
          after ? prepare("SELECT dbid, data FROM item WHERE dbid > ? ORDER BY dbid LIMIT ?",
                          {*after, std::int64_t{kUpgradePage}})
                : prepare("SELECT dbid, data FROM item ORDER BY dbid LIMIT ?",
                          {std::int64_t{kUpgradePage}});
      if (!stmt) return false;
      int rc;
      while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt.get(), 1);
        page.emplace_back(sqlite3_column_int64(stmt.get(), 0),
                          text ? reinterpret_cast<const char*>(text) : "");
      }
      if (rc != SQLITE_DONE) {
        std::printf("local store: %s\n", sqlite3_errmsg(db_));
        return false;
      }
    }
    if (page.empty()) return true;
    for (const auto& [dbid, text] : page) {
      after = dbid;
      auto record = json::parse(text);
      if (!record || !record->is_object()) continue;
      const auto columns = StackColumns::of(*record);
      const std::int64_t count = columns.count.value_or(0);
      (*record)["count"] = count;
      if (!exec("UPDATE item SET count = ?, quality = ?, power = ?, data = ? WHERE dbid = ?",
                {count, columns.qualityBind(), columns.power, record->dump(), dbid})) {
        return false;
      }
    }
  }
}

void LocalStore::StatementReset::operator()(sqlite3_stmt* s) const {
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
}

LocalStore::Statement LocalStore::prepare(std::string_view sql, const std::vector<Bind>& binds) {
  if (!db_) return Statement(nullptr);
  sqlite3_stmt* raw = nullptr;
  if (auto it = statements_.find(std::string(sql)); it != statements_.end()) {
    raw = it->second;
  } else {
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      std::printf("local store: %s\n", sqlite3_errmsg(db_));
      sqlite3_finalize(raw);
      return Statement(nullptr);
    }
    if (statements_.size() >= kMaxStatements) {
      for (auto& [text, stmt] : statements_) sqlite3_finalize(stmt);
      statements_.clear();
    }
    statements_.emplace(std::string(sql), raw);
  }
  Statement stmt(raw);
  sqlite3_reset(raw);
  sqlite3_clear_bindings(raw);
  for (std::size_t i = 0; i < binds.size(); ++i) {
    int at = static_cast<int>(i + 1);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int64_t>) {
            sqlite3_bind_int64(raw, at, v);
          } else if constexpr (std::is_same_v<T, double>) {
            sqlite3_bind_double(raw, at, v);
          } else if constexpr (std::is_same_v<T, std::string>) {
            sqlite3_bind_text(raw, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
          } else {
            sqlite3_bind_null(raw, at);
          }
        },
        binds[i]);
  }
  return stmt;
}

bool LocalStore::exec(std::string_view sql, const std::vector<Bind>& binds) {
  Statement stmt = prepare(sql, binds);
  if (!stmt) return false;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    std::printf("local store: %s\n", sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::string LocalStore::queryRecordsText(std::string_view sql) {
  Statement stmt = prepare(sql, {});
  if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return "";
  const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::vector<LocalStore::Value> LocalStore::queryRecords(std::string_view sql,
                                                        const std::vector<Bind>& binds) {
  std::vector<Value> out;
  Statement stmt = prepare(sql, binds);
  if (!stmt) return out;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    if (!text) continue;
    auto record = json::parse(reinterpret_cast<const char*>(text));
    if (record && record->is_object()) out.push_back(std::move(*record));
  }
  return out;
}

std::optional<std::vector<std::vector<std::int64_t>>> LocalStore::queryInts(
    std::string_view sql, const std::vector<Bind>& binds) {
  Statement stmt = prepare(sql, binds);
  if (!stmt) return std::nullopt;
  std::vector<std::vector<std::int64_t>> rows;
  const int columns = sqlite3_column_count(stmt.get());
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    auto& row = rows.emplace_back(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) row[static_cast<std::size_t>(c)] = sqlite3_column_int64(stmt.get(), c);
  }
  if (rc != SQLITE_DONE) {
    std::printf("local store: %s\n", sqlite3_errmsg(db_));
    return std::nullopt;
  }
  return rows;
}

std::optional<std::int64_t> LocalStore::queryInt(std::string_view sql,
                                                 const std::vector<Bind>& binds) {
  Statement stmt = prepare(sql, binds);
  if (!stmt) return std::nullopt;
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) std::printf("local store: %s\n", sqlite3_errmsg(db_));
    return std::nullopt;
  }
  if (sqlite3_column_type(stmt.get(), 0) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(stmt.get(), 0);
}

bool LocalStore::clearServerCopies() {
  static constexpr const char* kCopies[] = {"item",      "hero",       "heroskill",
                                            "equipment", "artifact",   "userdata",
                                            "copies",    "copyrecord", "eliteresets"};
  if (user_.empty()) return false;
  return transaction([this] {
    for (const char* table : kCopies) {
      if (!exec(std::string("DELETE FROM ") + table)) return false;
    }
    return true;
  });
}

LocalStore::Together::Together() {
  auto& store = getInstance();
  open_ = !store.currentUser().empty() && store.exec("SAVEPOINT together");
}

LocalStore::Together::~Together() {
  if (open_) getInstance().exec("RELEASE together");
}

LocalStore::Value LocalStore::shapeMatches(std::vector<Value> records) {
  if (records.empty()) return Value::object();
  if (records.size() == 1) return std::move(records.front());
  return asList(std::move(records));
}

LocalStore::Value LocalStore::asList(std::vector<Value> records) {
  Value list = Value::array();
  for (auto& r : records) list.push_back(std::move(r));
  return list;
}

LocalStore::Bind LocalStore::bindOf(const Value& cell) {
  if (cell.is_string()) {
    auto n = json::toNumber(cell);
    if (n && *n == std::floor(*n) && std::fabs(*n) < 9.0e15) return *json::toInteger<std::int64_t>(*n);
    return cell.get<std::string>();
  }
  if (auto n = json::toNumber(cell)) {
    if (*n == std::floor(*n) && std::fabs(*n) < 9.0e15) return *json::toInteger<std::int64_t>(*n);
    return *n;
  }
  return nullptr;
}

LocalStore::Value LocalStore::numberValue(const Value& cell, double def) {
  double n = json::toNumber(cell).value_or(def);
  if (n == std::floor(n) && std::fabs(n) < 9.0e15) return *json::toInteger<std::int64_t>(n);
  return n;
}
