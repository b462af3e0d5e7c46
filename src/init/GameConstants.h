// The process-wide constants that start-up defines: unit kinds and states, skill slots,
// animation names, battle and chapter kinds, the table-view handler kinds, the build type and
// the levels from which the battle offers double speed and automatic play.
#pragma once

#include <string_view>

enum HeroType {
  kHeroType_None = 0,
  kHeroType_Enemy = 1,
  kHeroType_Player = 2,
  kHeroType_Count = 3,
};

// Attack-range thresholds between the front and middle row and the middle and back row.
inline constexpr int IntervalBeforeAndMiddle = 250;
inline constexpr int IntervalMiddleAndAfter = 300;

namespace HeroStatus {
inline constexpr std::string_view kHeroStatusIdle = "idle";
inline constexpr std::string_view kHeroStatusRun = "run";
inline constexpr std::string_view kHeroStatusAtkIng = "atkIng";
inline constexpr std::string_view kHeroStatusSortIng = "sortingPos";
inline constexpr std::string_view kHeroStatusAtk = "atk";
inline constexpr std::string_view kHeroStatusAtk0 = "atk0";
inline constexpr std::string_view kHeroStatusAtk1 = "atk1";
inline constexpr std::string_view kHeroStatusAtk2 = "atk2";
inline constexpr std::string_view kHeroStatusAtk3 = "atk3";
inline constexpr std::string_view kHeroStatusAtkd = "atkd";
inline constexpr std::string_view kHeroStatusWin = "win";
inline constexpr std::string_view kHeroStatusDeath = "death";
inline constexpr std::string_view kHeroStatusNext = "next";
}  // namespace HeroStatus

// The six skill slots of a hero, each named like its column.
namespace SKILL {
inline constexpr std::string_view talent = "talent";
inline constexpr std::string_view skillid = "skillid";
inline constexpr std::string_view skillid0 = "skillid0";
inline constexpr std::string_view skillid1 = "skillid1";
inline constexpr std::string_view skillid2 = "skillid2";
inline constexpr std::string_view skillid3 = "skillid3";
}  // namespace SKILL

// Animation names inside every hero skeleton.
inline constexpr std::string_view action_Idle = "idle";
inline constexpr std::string_view action_Run = "run";
inline constexpr std::string_view action_Atk0 = "atk0";  // the super skill
inline constexpr std::string_view action_Atk1 = "atk1";
inline constexpr std::string_view action_Atk2 = "atk2";
inline constexpr std::string_view action_Atk3 = "atk3";
inline constexpr std::string_view action_Atk = "atk";  // the normal attack
inline constexpr std::string_view action_Atkd = "atkd";
inline constexpr std::string_view action_Death = "death";
inline constexpr std::string_view action_Win = "win";

// Battle kinds. The number travels to the game server in battle start and validation requests
// and in the result record; the first five are fixed by the server, the rest follow in order.
enum class BattleType : int {
  PVE = 0,
  PVP_CHALLENGE = 1,
  ELITE_PVE = 2,
  GODBEASE_PVE = 3,
  CAMP_PVP = 4,
  DIFFCULTY_COPY = 5,
  PVP_DEFENCE = 6,
  PVP_LADDER = 7,
  PVP_LADDER_DEFENCE = 8,
  PVP_FRIEND = 9,
  PVP_CUTGOODS = 10,
  PVP_DART_DEFENCE = 11,
  PVP_SHURA = 12,
  PVP_GUILDFIGHT = 13,
  GUILDWAR_TEAM = 14,
  CASTELLAN_FIGHT = 15,
  CAMP_DEFENCE = 16,
  CAMP_TEAMCOMPARE = 17,
  ZHENQI_DEFENCE = 18,
  ZHENQI_FIGHT_ROB = 19,
  ZHENQI_FIGHT_OCCUPY = 20,
  GOLD_COPY_PVE = 21,
  JADITE_COPY_PVE = 22,
  EQUIP_PVE = 23,
  OFFERREWARD_PVE = 24,
  WORLDBOSS_PVE = 25,
  GUILD_BOSS_PVE = 26,
  MULTICOPY_FIGHT = 27,
  MULTICOPY_DEFENCE = 28,
};

// The kinds ending in _DEFENCE: a line-up screen saves or picks a team instead of fighting.
constexpr bool isDefenceBattle(BattleType type) {
  switch (type) {
    case BattleType::PVP_DEFENCE:
    case BattleType::PVP_LADDER_DEFENCE:
    case BattleType::PVP_DART_DEFENCE:
    case BattleType::CAMP_DEFENCE:
    case BattleType::ZHENQI_DEFENCE:
    case BattleType::MULTICOPY_DEFENCE:
      return true;
    default:
      return false;
  }
}

namespace ChapterType {
inline constexpr std::string_view Normal = "normal_chapter";
inline constexpr std::string_view ELite = "elite_chapter";
inline constexpr std::string_view Diffculty = "diffculty_chapter";
}  // namespace ChapterType

// Handler kinds and directions of the table view.
namespace vxtech {
inline constexpr int TABLEVIEW_FILL_TOPDOWN = 0;
inline constexpr int TABLEVIEW_FILL_BOTTOMUP = 1;
inline constexpr int SCROLLVIEW_SCRIPT_SCROLL = 0;
inline constexpr int SCROLLVIEW_SCRIPT_ZOOM = 1;
inline constexpr int TABLECELL_TOUCHED = 2;
inline constexpr int TABLECELL_AFTER_SLIDING = 3;
inline constexpr int TABLEVIEW_TOUCH_ENDED = 4;
inline constexpr int TABLECELL_WILL_RECYCLE = 5;
inline constexpr int TABLECELL_SIZE_FOR_INDEX = 6;
inline constexpr int TABLECELL_SIZE_AT_INDEX = 7;
inline constexpr int TABLECELL_AT_INDEX = 7;
inline constexpr int NUMBER_OF_CELLS_IN_TABLEVIEW = 8;
inline constexpr int TABLECELL_AFTER_PAGE_CHANGED = 9;
inline constexpr int SCROLLVIEW_DIRECTION_NONE = -1;
inline constexpr int SCROLLVIEW_DIRECTION_HORIZONTAL = 0;
inline constexpr int SCROLLVIEW_DIRECTION_VERTICAL = 1;
inline constexpr int SCROLLVIEW_DIRECTION_BOTH = 2;
}  // namespace vxtech

// The build type; "debug" is the other one.
inline constexpr std::string_view GAME_MODEL_TYPE = "release";

// Seconds the loading tip stays up.
inline constexpr double EsotericaTime = 5.0;
