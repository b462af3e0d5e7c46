// PropertyId: the numeric codes of player and hero values shared with the server. 200-204 and
// 300-316 are the attribute columns (AttributeColumns); 400 and above are player and hero values.
#pragma once

namespace PropertyId {
// These numbers are shared with the server, so renumbering one on this side alone would send a
// value to the wrong property. They are plain ints and compare with a parsed code without a cast.
inline constexpr int LEVEL = 400;
inline constexpr int CURRENT_HP = 401;
// A property list entry "402,1500" names this code and carries 1500 as the new absolute value, not
// an amount to add.
inline constexpr int GOLD = 402;
inline constexpr int INGOT = 403;
inline constexpr int CURRENT_STATE = 404;
inline constexpr int BINDING_STATE = 405;
inline constexpr int VIP = 406;
inline constexpr int POWER = 407;
inline constexpr int TITLE_ID = 408;
inline constexpr int LIVENESS = 409;
inline constexpr int TILI = 410;
inline constexpr int TILI_MAX = 411;
inline constexpr int TILI_BUY_COUNT = 412;
inline constexpr int EXP = 413;
inline constexpr int EXP_MAX = 414;
inline constexpr int STAR = 415;
inline constexpr int RANK = 416;
inline constexpr int SKILL_POINT = 417;
inline constexpr int FEICUI = 418;
inline constexpr int ENERGY = 419;
inline constexpr int ARENA_FEICUI_PLUNDERED = 420;  // totals
inline constexpr int ARENA_GOLD_PLUNDERED = 421;
inline constexpr int ARENA_PLUNDER_COUNT = 422;
inline constexpr int CAMP_ID = 423;
inline constexpr int EXPEDITION_COUNT = 424;
inline constexpr int CURRENCY_EXCHANGE_COUNT = 425;
inline constexpr int HONOR = 426;
inline constexpr int SOUL_STONE_GREEN = 427;
inline constexpr int SOUL_STONE_BLUE = 428;
inline constexpr int SOUL_STONE_PURPLE = 429;
inline constexpr int SOUL_STONE_RED = 430;
inline constexpr int SAINT_STONE = 431;
inline constexpr int GUILD_POINT = 432;
inline constexpr int CAMP_FORCE_TODAY = 433;
inline constexpr int CAMP_FORCE_TOTAL = 434;
inline constexpr int WORSHIP_COUNT = 435;
// The number 436 before this one has no constant, yet isCode() accepts it.
inline constexpr int SMELT_POINT = 437;
inline constexpr int AWARD = 438;
// The numbers 439 to 445 are skipped in the same way.
inline constexpr int BOUNTY = 446;
inline constexpr int GOLD_MINE_COMMON = 447;
inline constexpr int GOLD_MINE_PURPLE = 448;
inline constexpr int GOLD_MINE_CELESTIAL = 449;
inline constexpr int JADE_STONE_COMMON = 450;
inline constexpr int JADE_STONE_ICE = 451;
inline constexpr int JADE_STONE_SUPREME = 452;
inline constexpr int REPUTATION = 453;
inline constexpr int ASURA = 454;
inline constexpr int VOW_POINT = 455;
inline constexpr int SOUL = 456;
inline constexpr int LUCKY_MONEY = 457;
inline constexpr int FIRST_PAY_STATE = 458;
inline constexpr int ZHENQI = 459;

// The codes a property list can carry: 200-204, 300-316 and 400-459.
inline constexpr int kLowestCode = 200;
// Tied to the last constant, so a code added after ZHENQI is refused by isCode() until this points
// to the new one.
inline constexpr int kHighestCode = ZHENQI;
// Tests blocks of numbers, not names: 205, 299 and 460 fail, while 440 passes though nothing here
// names it. A caller that switches on a code therefore still needs a default. The lower edge is
// the literal 200, so changing kLowestCode alone does not move it.
constexpr bool isCode(int code) {
  return (code >= 200 && code <= 204) || (code >= 300 && code <= 316) ||
         (code >= LEVEL && code <= kHighestCode);
}
}  // namespace PropertyId
