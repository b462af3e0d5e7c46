// The recruitment records: the opening reply of the recruitment page, the draw reply
// ("recruitRequest?") with its results, the unlock rule of the two exchange entries and the
// hint count. Each reply is decoded once where it arrives; the views read the records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"

// The hint beside the hero draws: the draws left to the next multiple of five ten-draws, 1 to 5
// (5 when the total is a multiple of five).
int recruitRemainCount(std::int64_t recruitTotal);

// The reply of "openRecruit?".
struct RecruitOpenReply {
  bool ok = false;
  std::string msg;
  std::optional<std::int64_t> petCD;   // hero free-draw countdown, seconds
  std::optional<std::int64_t> itemCD;  // treasure free-draw countdown, seconds
  std::int64_t exchangeItemSum = 0;    // treasure exchanges left (absent: 0)

  static RecruitOpenReply parse(const engine::json::Value& reply);
};

// One entry of a draw's resultList: one card.
struct RecruitResult {
  static constexpr int kNewHero = 1;
  static constexpr int kOwnedHero = 2;  // given instead as the stones itemId
  int showType = 0;                     // any other value: a plain item
  std::int64_t petId = 0;
  int starLevel = 0;
  std::int64_t itemId = 0;
  // Nothing when the reply's is none a reward can have (ValueBounds::kCount): the card then
  // shows no amount.
  std::optional<std::int64_t> itemCount;

  bool isHero() const { return showType == kNewHero || showType == kOwnedHero; }
  static RecruitResult parse(const engine::json::Value& entry);
};

// A drawn hero's name as the draw's cards and shows give it: the hero table's, and for a hero no
// table has the unknown reward's (LANGUAGE_TIPS_UNKNOWN_REWARD), as an unknown item is named.
std::string drawnHeroName(std::int64_t heroId);

// The reply of "recruitRequest?".
struct RecruitReply {
  // A draw gives one or ten results; a longer list is cut to this.
  static constexpr std::size_t kMaxResults = 10;

  bool ok = false;
  std::string msg;
  engine::json::Value ingot;           // null when absent
  std::optional<std::int64_t> petCD;   // seconds to the next free hero draw
  std::optional<std::int64_t> itemCD;  // seconds to the next free treasure draw
  engine::json::Value recruitTotal;    // the ten-draw count; null when absent
  bool hasAddPets = false;
  bool hasResultList = false;
  engine::json::Value addPets;   // HeroRecord list, reply form (always a list)
  engine::json::Value bagItems;  // BagItem list (always a list)
  std::vector<RecruitResult> results;
  std::optional<std::string> serverAddress;  // another game server's base, or empty
  std::optional<std::string> token;          // the login token there (never printed)
  engine::json::Value whole;                 // the reply as it came, for the result shows

  // A result show opens only for a reply with both lists.
  bool opensShow() const { return hasAddPets && hasResultList; }
  // The reply names another server: address and token both present and not empty.
  bool namesServer() const {
    return serverAddress && !serverAddress->empty() && token && !token->empty();
  }

  static RecruitReply parse(const engine::json::Value& reply);
};

// The unlock rule of the recruitment exchanges (function 57): by player level (type 1) or by
// the highest cleared normal stage (type 2); an empty cell takes type 2, threshold 1. Any
// other type is open.
struct ExchangeUnlockRule {
  static constexpr int kFunctionId = 57;

  int unlockType = 2;
  std::int64_t unlockParam = 1;
  std::string tip;  // empty when the row has none

  bool isOpen(double level, double instancingId) const;
  static ExchangeUnlockRule parse(const engine::json::Value& row);
  // The rule of the function's row in FunctionInfoList.
  static ExchangeUnlockRule fromTable();
};
