// The typed records of the team-copy room: the copy's table row, one member of a team as the
// member list carries it, and the record a room is made from. Each is read once from its JSON
// (a table row, pushed data, an opener's record) with each field's default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

// One row of the static table MultipleCopy.
struct MultiCopyRow {
  std::int64_t id = 0;
  int limit = 0;       // stands 1..limit take a member
  int fbtype = 0;      // the copy-name image
  int nandu = 0;       // difficulty: position in LANGUAGE_MULTICOPY_DIFFICULTY
  std::string shuoming;
  int limitRank = 0;   // the grade the hero choice asks for
  int time = 0;        // the battle's time limit, seconds
  int background = 0;  // the battle background's number
  std::string bgm;     // the battle music's base name

  // The row of a whole positive configuration id (a number or its text); nothing otherwise.
  static std::optional<MultiCopyRow> find(const engine::json::Value& configID);
  // A room needs the player's own stand 2 open.
  bool roomFits() const { return limit >= 2; }
};

// One member of a team (a member list entry); heroID 0 or less: no hero chosen yet.
struct MultiCopyMember {
  std::int64_t roleID = 0;
  std::string name;
  bool isCaptain = false;
  std::int64_t heroID = 0;
  std::int64_t fightVim = 0;
  int star = 0;
  bool didPrepare = false;

  static MultiCopyMember fromJson(const engine::json::Value& record);
};

// What a room is made from: {id, star, _type, fristID, previouseTeam}.
struct MultiCopyRoomRecord {
  std::int64_t id = -1;  // the hero the player brings; below 1: none chosen yet
  int star = 0;
  bool creator = false;  // _type 1: the player created the team and leads it
  std::int64_t fristID = 0;
  std::vector<MultiCopyMember> previouseTeam;

  static MultiCopyRoomRecord fromJson(const engine::json::Value& record);
};
