/*
 * Decodes one buff or skill table row into a typed struct, cell by cell, through the JSON helpers.
 * Both parsers read the id first and give nothing when it is not positive, so a returned row has a
 * usable id. They read only the given row: values that depend on the unit or on other rows keep
 * their defaults for the caller to fill in.
 */
#include "src/battle/SkillRow.h"

#include <string>

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace {

int integer(const json::Value& row, std::string_view key) {
  return json::getInteger<int>(row, key, 0);
}

}  // namespace

std::optional<BuffRow> BuffRow::parse(const json::Value& row) {
  BuffRow b;
  b.buffid = json::getInt(row, "buffid", 0);
  // A missing id reads as 0 and is refused here too, before any other cell is decoded.
  if (b.buffid <= 0) return std::nullopt;
  b.type = integer(row, "type");
  b.buffeffect = integer(row, "buffeffect");
  b.argumenttype = integer(row, "argumenttype");
  b.argument = json::getNumber(row, "argument");
  b.triggertimingmax = json::getNumber(row, "triggertimingmax");
  b.triggertimingmin = json::getNumber(row, "triggertimingmin");
  b.triggeroppotunity = json::getNumber(row, "triggeroppotunity");
  b.recovertime = json::getNumber(row, "recovertime");
  b.duration = json::getNumber(row, "duration");
  b.superpositiontimes = integer(row, "superpositiontimes");
  return b;
}

std::optional<SkillRow> SkillRow::parse(const json::Value& row) {
  SkillRow s;
  s.skillid = json::getInt(row, "skillid", 0);
  if (s.skillid <= 0) return std::nullopt;
  s.coldtime = json::getNumber(row, "coldtime");
  s.hpcost = json::getNumber(row, "hpcost");
  s.hptrigger = json::getNumber(row, "hptrigger");
  s.range = json::getNumber(row, "range");
  s.attackrange = json::getNumber(row, "attackrange");
  // The same cell is read twice, once as a plain number and once as a split over the hits; a
  // change to its format has to suit both readings.
  s.attacktimesNumber = json::getNumber(row, "attacktimes");
  s.attacktimes = HitSplit::parse(json::member(row, "attacktimes"));
  s.timing = integer(row, "timing");
  s.targettype = integer(row, "targettype");
  s.target = integer(row, "target");
  s.skilleffect = integer(row, "skilleffect");
  s.maxdamage = DamageCap::parse(json::member(row, "maxdamage"));
  s.calculatetype = integer(row, "calculatetype");
  s.hittype = integer(row, "hittype");
  s.datatype = integer(row, "datatype");
  s.basedata = json::getNumber(row, "basedata");
  s.levelupbase = json::getNumber(row, "levelupbase");
  s.levelupgrow = json::getNumber(row, "levelupgrow");
  for (int i = 0; i < 3; ++i) {
    // Column names count from 1 while the array counts from 0: slot 0 reads `buff1id`,
    // `buff1idtargettype`, `buff1probabilitygrow` and `buff1basicgrow`. The target type's name
    // includes `id`; the growth names do not.
    std::string n = "buff" + std::to_string(i + 1);
    auto& slot = s.buffSlots[static_cast<std::size_t>(i)];
    slot.id = json::getInt(row, n + "id", 0);
    slot.targettype = integer(row, n + "idtargettype");
    slot.probabilitygrow = json::getNumber(row, n + "probabilitygrow");
    slot.basicgrow = json::getNumber(row, n + "basicgrow");
  }
  s.sound = json::toText(json::member(row, "sound"));
  s.sound_hit = json::toText(json::member(row, "sound_hit"));
  s.sound_delay = json::getNumber(row, "sound_delay");
  s.hit_effect = json::toText(json::member(row, "hit_effect"));
  s.max_effectframe = integer(row, "max_effectframe");
  s.effectspeed = json::getNumber(row, "effectspeed");
  // `level` and `_buffData` are still unset here; the slots carry only the buff ids to look up.
  return s;
}
