/*
 * Keeps the static game tables in a compact form and rebuilds JSON rows from it on request. A load
 * parses the files of a directory into TableData objects and then maps the first value of each row
 * to its row number. Plain and conditional reads use an entry's current rows, while keyed reads
 * use the rows its key map was built from, so they see a table set later only after
 * analyseDataByPrimaryKey. Between awaitLoad and the next load or table set, row reads report
 * themselves and come back empty.
 */
#include "src/data/GameData.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

namespace json = engine::json;
namespace fs = std::filesystem;

namespace {

// Every table the client knows by name. A known table whose file is absent is held as an
// empty table, so that a lookup of it gives an empty list rather than "no such table".
// clang-format off
constexpr const char* kKnownTables[] = {
    "AdventureLingFu", "AdventureLingFuUp", "ArenaAward", "ArenaMessage", "ArenaRankList",
    "ArenaRobot", "ArenaShop", "Arenafightinfo", "BaoDian", "BigBoss", "BigBossReward",
    "BuildingList", "BuyPhysical", "CampPoint", "CampPointB", "CampReword", "CampShop",
    "CampWarCityList", "CampWarCityReward", "CampWorship", "CutFeicui", "DayAction", "Destiny",
    "EXStageChaptersList", "EXStageInfoList", "EliteStageChaptersList", "EliteStageInfoList",
    "EliteStageMonsterList", "EquipShopA", "EquipShopB", "ErrorPromptList", "FactionBoss",
    "FactionBossReward", "FactionInfoList", "FactionRightList", "FactionShop", "FactionWarship",
    "FirstTime", "FlowerShop", "FunctionInfoList", "GameNickname", "GiftInfoList",
    "GodBeastExchange", "GodBeastOpenList", "GodBeastTest", "GodBeastUpgrade", "GodofWarReward",
    "GongXiFaCai", "GuideList", "HeroAdvancePlusList", "HeroAdvancedList", "HeroExpList",
    "HeroFoundationList", "HeroGrowupList", "HeroSkillList", "HeroSkins", "HeroStarupList",
    "HuoDongOpen", "Introduction", "ItemComposeList", "ItemEquipAdvance", "ItemEquipComposeList",
    "ItemEquipList", "ItemEquipPlus", "ItemEquipSmelt", "ItemEquipUp", "ItemInfoList", "LVpaihang",
    "LeiJiChongZhi", "LianXuChongZhi", "LuckTurnTable", "LuckTurnTableLv", "MiJing", "MonsterList",
    "MultipleCopy", "MusicList", "Mywish", "NewGoal", "NewGuide", "NiuBiYingXiong",
    "PlayerIconList", "PlayerInfoList", "PubList", "PubStone", "PubStoneB", "QiJingBaMaiLevelUp",
    "QiJingBaMaiRankUp", "RankAllReward", "RecruitExchange", "RecruitInfoList", "RecruitList",
    "RecruitShow", "SevenDayTask", "SignIn", "SkillBuffList", "SkillInfoList", "SkillUpList",
    "SpringTaoTie", "StageAddStory", "StageAssistantList", "StageChaptersList", "StageDropList",
    "StageInfoList", "StageMonsterList", "StageStroyList", "TaskInfoList", "TeGift", "TheStart",
    "TimeHeroTurnLayerItem", "TimeHeroTurnLayerReward", "TimeReward", "Tips", "VipInfoList",
    "WantedShop", "WantedStage", "Wantedachieve", "Wanteddailyreward", "WinReward",
    "XiuluoReward", "XiuluoShop", "Yokes", "YunBiao", "YunBiaoShop", "ZhuanPan", "chargeForOne",
    "clickyuanbao", "clickziyuan", "compass", "compass1", "connected", "dirtywords", "equipdrop",
    "equipstage", "feicuiexchange", "feicuistage", "feicuistagereward", "godbeaststone",
    "goldexchange", "goldstage", "goldstageexchange", "goldstagerank", "gonggao", "gongnengkaiqi",
    "heroneigong", "itemsmeltexchange", "levelreaword", "loginreword", "loginrewordB", "logintips",
    "nianshoureward", "rankreward", "recharge", "signinB", "supermaket", "supermaketTime",
    "systemName", "tuijian", "vipGongZi", "vipReward", "vipfanli", "vipreword",
};
// clang-format on

struct StringHash {
  using is_transparent = void;
  // Hashing through a view gives a std::string and a view of the same characters the same hash, so
  // lookups need not build a string.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <typename V>
using TextMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// Tells which member of Cell::value counts: i for Int, d for Real and NumericText, neither for
// Text and Empty. A NumericText keeps its text as well, so a cell written as "12" reads back as
// text yet matches the number 12.
enum class Kind : std::uint8_t { Empty, Int, Real, Text, NumericText };

// One cell of a row; an empty one (a key written without a value) is skipped by every reader.
// Texts live in the table's text pool.
struct Cell {
  std::uint32_t column = 0;
  Kind kind = Kind::Empty;
  // An offset rather than a view, because the pool may reallocate as it grows and would leave
  // earlier views dangling.
  std::uint32_t textOffset = 0;
  std::uint32_t textLength = 0;
  union {
    std::int64_t i;
    double d;  // a real, or the number a numeric text stands for
  } value{0};
};

// The compact form of one table: column names shared by its rows, each row a run of cells in
// the order the file writes them (a column written twice keeps its first place, last value).
struct TableData {
  // columns[i] is the name that columnIndex maps to i. Cells refer to columns by this index, so
  // entries are only ever appended.
  std::vector<std::string> columns;
  TextMap<std::uint32_t> columnIndex;
  std::vector<Cell> cells;
  std::vector<std::uint32_t> rowStart{0};  // row r spans cells [rowStart[r], rowStart[r+1])
  std::string textPool;
  // While a row is built: the row (plus one) that last wrote each column, and where.
  std::vector<std::uint32_t> writtenInRow;
  // Only valid while the column's writtenInRow stamp is that of the current row; otherwise it
  // points into an earlier row.
  std::vector<std::uint32_t> writtenAt;

  // rowStart has one element more than there are rows. After rows of 3 and 2 cells it is {0, 3,
  // 5}, so there are two rows and the second spans cells 3 and 4.
  std::size_t rowCount() const { return rowStart.size() - 1; }

  std::string_view text(const Cell& c) const {
    return std::string_view(textPool).substr(c.textOffset, c.textLength);
  }

  std::uint32_t columnOf(std::string_view name) {
    auto it = columnIndex.find(name);
    if (it != columnIndex.end()) return it->second;
    auto idx = static_cast<std::uint32_t>(columns.size());
    columns.emplace_back(name);
    columnIndex.emplace(std::string(name), idx);
    return idx;
  }

  // A row holds only the columns written in it, each at most once, so the first hit settles the
  // scan. A null cell gives the same answer as an absent one.
  const Cell* find(std::size_t row, std::uint32_t column) const {
    for (auto i = rowStart[row]; i < rowStart[row + 1]; ++i) {
      if (cells[i].column == column) return cells[i].kind == Kind::Empty ? nullptr : &cells[i];
    }
    return nullptr;
  }

  // Starts a cell of `column` in the row being built, or reuses the one already written.
  Cell& cellFor(std::uint32_t column) {
    // A column may first appear in a late row, so the marks grow on demand. The 0 they are filled
    // with is never a stamp, since stamps start at 1.
    if (writtenInRow.size() <= column) {
      writtenInRow.resize(column + 1, 0);
      writtenAt.resize(column + 1, 0);
    }
    // The stamp is the number of the row being built, so ending a row makes the old marks stale
    // without clearing them. In the third row the stamp is 3, and a column still marked 2 gets a
    // new cell.
    const auto stamp = static_cast<std::uint32_t>(rowCount() + 1);
    if (writtenInRow[column] == stamp) return cells[writtenAt[column]];
    writtenInRow[column] = stamp;
    writtenAt[column] = static_cast<std::uint32_t>(cells.size());
    // The reference holds only until the next cell is added, since cells may then reallocate.
    Cell& c = cells.emplace_back();
    c.column = column;
    return c;
  }

  void setText(Cell& c, std::string_view s) {
    c.textOffset = static_cast<std::uint32_t>(textPool.size());
    c.textLength = static_cast<std::uint32_t>(s.size());
    textPool.append(s);
    c.kind = Kind::Text;
    // Only a text that may be a number is handed to the number reader.
    if (!s.empty() && std::string_view("0123456789+-. \t\r\n").find(s.front()) != s.npos) {
      if (auto n = json::toNumber(json::Value(std::string(s)))) {
        c.kind = Kind::NumericText;
        c.value.d = *n;
      }
    }
  }

  // Closes the row, even one with no cells, and thereby moves the stamp in cellFor on to the next.
  void endRow() { rowStart.push_back(static_cast<std::uint32_t>(cells.size())); }

  // A numeric text leaves as the string the file wrote, not as a number. Empty cells must be
  // filtered out by the caller, since the default branch would make strings of them.
  json::Value cellValue(const Cell& c) const {
    switch (c.kind) {
      case Kind::Int:
        return c.value.i;
      case Kind::Real:
        return c.value.d;
      default:
        return std::string(text(c));
    }
  }

  // Members keep the cell order; an empty cell leaves its key out altogether.
  json::Value row(std::size_t r) const {
    json::Value out = json::Value::object();
    // The cells are already unique, so they go straight into the object's storage instead of
    // being looked up one by one.
    auto& members = static_cast<std::vector<std::pair<const std::string, json::Value>>&>(
        out.get_ref<json::Value::object_t&>());
    members.reserve(rowStart[r + 1] - rowStart[r]);
    for (auto i = rowStart[r]; i < rowStart[r + 1]; ++i) {
      if (cells[i].kind != Kind::Empty) {
        members.emplace_back(columns[cells[i].column], cellValue(cells[i]));
      }
    }
    return out;
  }

  // The key text of a row: its first cell, a whole number without a fraction.
  std::string keyText(std::size_t r) const {
    // Leading empty cells are passed over, so a row holding null and then 7 is keyed "7". A row
    // with no value gets an empty key, which buildKeys leaves out of the map.
    auto i = rowStart[r];
    while (i < rowStart[r + 1] && cells[i].kind == Kind::Empty) ++i;
    if (i == rowStart[r + 1]) return "";
    const Cell& c = cells[i];
    switch (c.kind) {
      case Kind::Int:
        return std::to_string(c.value.i);
      case Kind::Real:
        return json::numberText(c.value.d);
      default:
        return std::string(text(c));
    }
  }
};

// A condition value, read once: its number (when it is or stands for one) and its text.
struct Wanted {
  // An index into the columns of the table being searched, meaningless for another table.
  std::uint32_t column;
  std::optional<double> number;
  std::optional<std::string> text;
};

// Numbers compare as doubles, texts character by character. A cell written as the text "1.50"
// meets the condition 1.5 through its number and "1.50" through its text.
bool matches(const TableData& t, const Cell& c, const Wanted& w) {
  switch (c.kind) {
    case Kind::Int:
      return w.number && static_cast<double>(c.value.i) == *w.number;
    case Kind::Real:
      return w.number && c.value.d == *w.number;
    case Kind::NumericText:
      if (w.number && c.value.d == *w.number) return true;
      [[fallthrough]];
    case Kind::Text:
      return w.text && t.text(c) == *w.text;
    case Kind::Empty:
      return false;
  }
  return false;
}

using TablePtr = std::shared_ptr<const TableData>;

// Fills a cell from one parsed value; a null leaves it empty.
void readCell(TableData& t, Cell& c, simdjson::dom::element v) {
  switch (v.type()) {
    case simdjson::dom::element_type::INT64:
      c.kind = Kind::Int;
      c.value.i = v.get_int64().value_unsafe();
      return;
    // simdjson reports this type only for integers above the int64 range, which is why they go
    // into a double.
    case simdjson::dom::element_type::UINT64:
      c.kind = Kind::Real;
      c.value.d = static_cast<double>(v.get_uint64().value_unsafe());
      return;
    case simdjson::dom::element_type::DOUBLE:
      c.kind = Kind::Real;
      c.value.d = v.get_double().value_unsafe();
      return;
    case simdjson::dom::element_type::BOOL:
      c.kind = Kind::Int;
      c.value.i = v.get_bool().value_unsafe() ? 1 : 0;
      return;
    case simdjson::dom::element_type::STRING:
      // The view belongs to the parser and ends with its next document, so setText copies the
      // characters into the pool.
      t.setText(c, v.get_string().value_unsafe());
      return;
    case simdjson::dom::element_type::NULL_VALUE:
      c.kind = Kind::Empty;
      return;
    default:  // a nested list or record is kept as its JSON text
      t.setText(c, simdjson::minify(v));
      return;
  }
}

// A parser for table files that refuses nesting deeper than any outside JSON may have.
simdjson::dom::parser tableParser() {
  simdjson::dom::parser parser;
  constexpr std::size_t kFirstCapacity = 1 << 16;  // grows with the largest file
  if (auto err = parser.allocate(kFirstCapacity, engine::json::kMaxDepth)) {
    std::printf("gameData: %s\n", simdjson::error_message(err));
  }
  return parser;
}

// Reads one table file into `out`; an error text when the file is not a list of row objects.
std::string loadTableFile(simdjson::dom::parser& parser, const fs::path& path, TableData& out) {
  // The parsed document lives in the parser, so one parser serves one file at a time. After an
  // error `out` may already hold some rows, and the callers discard it.
  simdjson::dom::element doc;
  if (auto err = parser.load(path.string()).get(doc)) return simdjson::error_message(err);
  simdjson::dom::array rows;
  if (doc.get_array().get(rows)) return "not a list of rows";
  // guess[p] is the column last seen at position p. When each row is written as id, tip, the
  // second row finds both by one name comparison each, without a hash lookup.
  std::vector<std::uint32_t> guess;
  for (simdjson::dom::element rowElem : rows) {
    simdjson::dom::object row;
    if (rowElem.get_object().get(row)) {
      return "row " + std::to_string(out.rowCount() + 1) + " is not a record";
    }
    // Rows share their column order, so the previous row's column at the same place is tried
    // before the name is looked up.
    std::size_t place = 0;
    for (auto field : row) {
      std::uint32_t col;
      if (place < guess.size() && out.columns[guess[place]] == field.key) {
        col = guess[place];
      } else {
        // A wrong guess costs one lookup and is then corrected. It cannot misplace a value,
        // because the name is compared before the guess is used.
        col = out.columnOf(field.key);
        if (place < guess.size()) {
          guess[place] = col;
        } else {
          guess.push_back(col);
        }
      }
      ++place;
      readCell(out, out.cellFor(col), field.value);
    }
    out.endRow();
  }
  return "";
}

// More lenient than the file loader: a value that is not a list gives an empty table, and a row
// that is not a record is left out instead of failing the whole table.
TablePtr tableFromJson(const json::Value& rows) {
  auto t = std::make_shared<TableData>();
  if (!rows.is_array()) return t;
  for (const auto& row : rows) {
    if (!row.is_object()) continue;
    for (auto it = row.begin(); it != row.end(); ++it) {
      std::uint32_t col = t->columnOf(it.key());
      const json::Value& v = it.value();
      Cell& c = t->cellFor(col);
      // An integer outside the int64 range yields nothing here and is stored as a double by the
      // next branch.
      auto whole = v.is_number_integer() ? json::toInteger<std::int64_t>(v) : std::nullopt;
      if (whole) {
        c.kind = Kind::Int;
        c.value.i = *whole;
      } else if (v.is_number()) {
        c.kind = Kind::Real;
        c.value.d = v.get<double>();
      } else if (v.is_boolean()) {
        // Stored as 1 or 0 as in readCell, so a flag matches alike whether the table came from a
        // file or from memory.
        c.kind = Kind::Int;
        c.value.i = v.get<bool>() ? 1 : 0;
      } else if (v.is_string()) {
        t->setText(c, v.get_ref<const std::string&>());
      } else if (v.is_null()) {
        c.kind = Kind::Empty;
      } else {
        t->setText(c, v.dump());
      }
    }
    t->endRow();
  }
  return t;
}

}  // namespace

struct GameData::Impl {
  struct Entry {
    TablePtr rows;
    // The keyed map and the rows it was built from (kept apart until the next rebuild).
    TablePtr keyedRows;
    // The numbers index keyedRows, not rows; after a shorter table is set they could lie past the
    // end of rows.
    TextMap<std::uint32_t> keyed;
  };
  std::map<std::string, Entry, std::less<>> tables;
  std::vector<std::string> malformed;
  std::size_t loadedFiles = 0;
  bool awaitingLoad = false;  // awaitLoad ran, and no load or table set since

  // A new entry has null rows, so the caller must assign them before anything reads the entry.
  Entry& entry(std::string_view name) {
    auto it = tables.find(name);
    if (it == tables.end()) it = tables.emplace(std::string(name), Entry{}).first;
    return it->second;
  }

  const Entry* find(std::string_view name) const {
    auto it = tables.find(name);
    return it == tables.end() ? nullptr : &it->second;
  }

  // Holding the rows in keyedRows keeps them alive when a set replaces the current ones. Where two
  // rows have the same key text, the later one wins.
  static void buildKeys(Entry& e) {
    e.keyedRows = e.rows;
    e.keyed.clear();
    const TableData& t = *e.rows;
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
      std::string key = t.keyText(r);
      if (!key.empty()) e.keyed[std::move(key)] = static_cast<std::uint32_t>(r);
    }
  }
};

GameData::GameData() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
GameData::~GameData() = default;

GameData& GameData::getInstance() {
  static GameData instance;
  return instance;
}

namespace {
GameData::ReadBeforeLoadHandler& readBeforeLoadHandler() {
  // Kept outside Impl, so the handler survives reset and firstInit; being a local static, it is
  // ready on first use.
  static GameData::ReadBeforeLoadHandler handler;
  return handler;
}
}  // namespace

GameData::ReadBeforeLoadHandler GameData::setReadBeforeLoadHandler(ReadBeforeLoadHandler handler) {
  // Hands back the former handler, so a caller can restore it afterwards.
  return std::exchange(readBeforeLoadHandler(), std::move(handler));
}

void GameData::awaitLoad() {
  // The tables stay in memory, but row reads answer empty until a new Impl or a successful table
  // set drops the flag.
  impl_->awaitingLoad = true;
}

// True tells the caller to give its empty answer without looking further. Each such read is
// reported, not just the first.
bool GameData::readBeforeLoad(std::string_view table) const {
  if (!impl_->awaitingLoad) return false;
  if (const auto& handler = readBeforeLoadHandler()) {
    handler(table);
  } else {
    std::printf("gameData: table %.*s read before the tables were loaded\n",
                static_cast<int>(table.size()), table.data());
  }
  return true;
}

void GameData::reset() {
  ++generation_;
  // The fresh Impl has no entries, not even for the known names, so hasTable is false until tables
  // are loaded or set.
  getInstance().impl_ = std::make_unique<Impl>();
}

void GameData::firstInit() {
  firstInit((engine::FileUtils::getInstance().getResourceRoot() / "staticdata").string());
}

void GameData::firstInit(const std::string& staticDataDir) {
  ++generation_;
  // Replacing the Impl drops the old tables, key maps and counts together with the awaitingLoad
  // flag.
  impl_ = std::make_unique<Impl>();
  for (const char* name : kKnownTables) impl_->tables[name].rows = std::make_shared<TableData>();

  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(staticDataDir, ec)) {
    if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) {
      files.push_back(entry.path());
    }
  }
  if (ec) std::printf("gameData: cannot read table directory %s\n", staticDataDir.c_str());
  // Directory order is unspecified; sorting gives the messages and the malformed list a stable
  // order.
  std::sort(files.begin(), files.end());

  simdjson::dom::parser parser = tableParser();
  for (const auto& path : files) {
    std::string name = path.stem().string();
    auto data = std::make_shared<TableData>();
    std::string error = loadTableFile(parser, path, *data);
    if (!error.empty()) {
      std::printf("gameData: table file %s is malformed (%s); it loads empty\n",
                  path.filename().string().c_str(), error.c_str());
      impl_->malformed.push_back(name);
      // The failed load may have left rows behind, so an empty table takes its place.
      data = std::make_shared<TableData>();
    } else {
      ++impl_->loadedFiles;
    }
    impl_->tables[name].rows = std::move(data);
  }
  // Has to follow the loop: until it runs, the new entries have no keyedRows and keyed reads find
  // nothing.
  analyseDataByPrimaryKey();
}

StaticTable GameData::getDataFromCSV(std::string_view table) const {
  if (readBeforeLoad(table)) return StaticTable::object();
  const auto* e = impl_->find(table);
  // An unknown table gives an empty object, a known one an array even without rows, so the caller
  // can tell them apart.
  if (!e) return StaticTable::object();
  StaticTable out = StaticTable::array();
  const TableData& t = *e->rows;
  for (std::size_t r = 0; r < t.rowCount(); ++r) out.push_back(t.row(r));
  return out;
}

// The shape of the result follows the number of hits: an empty object for none, the bare row for
// one, an array in file order for more. Callers expecting a list must allow for the bare row.
StaticTable GameData::getDataFromCSV(std::string_view table,
                                     const engine::json::Value& condition) const {
  if (!condition.is_object()) return getDataFromCSV(table);
  if (readBeforeLoad(table)) return StaticTable::object();
  const auto* e = impl_->find(table);
  if (!e) return StaticTable::object();
  const TableData& t = *e->rows;

  std::vector<Wanted> wanted;
  for (auto it = condition.begin(); it != condition.end(); ++it) {
    auto col = t.columnIndex.find(it.key());
    // A column that the table does not have cannot match, so no row needs scanning.
    if (col == t.columnIndex.end()) return StaticTable::object();
    Wanted w{col->second, json::toNumber(it.value()), std::nullopt};
    if (it.value().is_string()) w.text = it.value().get<std::string>();
    wanted.push_back(std::move(w));
  }

  std::vector<std::size_t> hits;
  for (std::size_t r = 0; r < t.rowCount(); ++r) {
    // Every condition must hold, and a cell missing from the row fails its condition. An empty
    // condition object accepts each row.
    bool ok = std::all_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
      const Cell* c = t.find(r, w.column);
      return c && matches(t, *c, w);
    });
    if (ok) hits.push_back(r);
  }
  if (hits.empty()) return StaticTable::object();
  if (hits.size() == 1) return t.row(hits.front());
  StaticTable out = StaticTable::array();
  for (auto r : hits) out.push_back(t.row(r));
  return out;
}

StaticTable GameData::getDataFromCSVWithPrimaryKey(std::string_view table) const {
  StaticTable out = StaticTable::object();
  if (readBeforeLoad(table)) return out;
  const auto* e = impl_->find(table);
  if (!e || !e->keyedRows) return out;
  // In file order, so that the map reads like the table.
  std::vector<std::pair<std::uint32_t, const std::string*>> order;
  order.reserve(e->keyed.size());
  for (const auto& [key, row] : e->keyed) order.emplace_back(row, &key);
  // A row has at most one key, so the row numbers differ and the key pointers never decide the
  // order.
  std::sort(order.begin(), order.end());
  for (const auto& [row, key] : order) out[*key] = e->keyedRows->row(row);
  return out;
}

StaticTable GameData::getRowByPrimaryKey(std::string_view table, std::string_view keyText) const {
  if (readBeforeLoad(table)) return StaticTable::object();
  const auto* e = impl_->find(table);
  if (!e || !e->keyedRows) return StaticTable::object();
  // Keys compare as text: a row whose first value is the integer 12 is found by "12" but not by
  // "012".
  auto it = e->keyed.find(keyText);
  if (it == e->keyed.end()) return StaticTable::object();
  return e->keyedRows->row(it->second);
}

// Builds just the one cell instead of the whole row. A missing table, key, column or value all
// give a JSON null.
json::Value GameData::getCellByPrimaryKey(std::string_view table, std::string_view keyText,
                                          std::string_view column) const {
  if (readBeforeLoad(table)) return nullptr;
  const auto* e = impl_->find(table);
  if (!e || !e->keyedRows) return nullptr;
  auto it = e->keyed.find(keyText);
  if (it == e->keyed.end()) return nullptr;
  const TableData& t = *e->keyedRows;
  auto col = t.columnIndex.find(column);
  if (col == t.columnIndex.end()) return nullptr;
  const Cell* c = t.find(it->second, col->second);
  return c ? t.cellValue(*c) : json::Value();
}

// Needed after setTable or setTableFromFile before keyed reads can see the new rows; it rebuilds
// the maps of all tables.
void GameData::analyseDataByPrimaryKey() {
  ++generation_;
  for (auto& [name, entry] : impl_->tables) Impl::buildKeys(entry);
}

void GameData::setTable(std::string_view table, const engine::json::Value& rows) {
  ++generation_;
  // Setting a single table ends the waiting state for the others too, which are then read as they
  // stand.
  impl_->awaitingLoad = false;
  impl_->entry(table).rows = tableFromJson(rows);
}

bool GameData::setTableFromFile(std::string_view table, const std::string& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    std::printf("gameData: no table file %s\n", file.c_str());
    return false;
  }
  simdjson::dom::parser parser = tableParser();
  // Parsing into a separate table means a failure leaves the entry, the generation and the waiting
  // state untouched.
  auto data = std::make_shared<TableData>();
  std::string error = loadTableFile(parser, file, *data);
  if (!error.empty()) {
    std::printf("gameData: table file %s is malformed (%s); %.*s stays as loaded\n", file.c_str(),
                error.c_str(), static_cast<int>(table.size()), table.data());
    return false;
  }
  ++generation_;
  impl_->awaitingLoad = false;
  impl_->entry(table).rows = std::move(data);
  return true;
}

// Tells whether the name has an entry, not whether it has rows: a known table whose file was
// absent still counts.
bool GameData::hasTable(std::string_view table) const {
  return impl_->find(table) != nullptr;
}

std::size_t GameData::tableCount() const {
  return impl_->tables.size();
}

// Counts the files firstInit parsed successfully; tables set afterwards do not add to it.
std::size_t GameData::loadedFileCount() const {
  return impl_->loadedFiles;
}

// An unknown table, an empty one and a read before loading all give 0.
std::size_t GameData::rowCount(std::string_view table) const {
  if (readBeforeLoad(table)) return 0;
  const auto* e = impl_->find(table);
  return e ? e->rows->rowCount() : 0;
}

// The reference lasts until reset or firstInit replaces the Impl.
const std::vector<std::string>& GameData::malformedTables() const {
  return impl_->malformed;
}
