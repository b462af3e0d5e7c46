// AttributeColumns: the 22 attribute columns shared by the hero, monster, equipment and bonus
// tables, each named like the player-value code of the same attribute (200-204 base attributes,
// 300-316 secondary ones; 300-314 are percentages, the rest points).
#pragma once

#include <array>
#include <string_view>

namespace AttributeColumns {

struct Attribute {
  int code;
  std::string_view column;
};

inline constexpr std::array<Attribute, 22> kAll = {{
    {200, "hp"},
    {201, "physicalattack"},
    {202, "physicaldefence"},
    {203, "manaattack"},
    {204, "manadefence"},
    {300, "hit"},
    {301, "dodge"},
    {302, "crit"},
    {303, "crittimes"},
    {304, "anticrit"},
    {305, "antiattack"},
    {306, "attackbreak"},
    {307, "antiphysicalattack"},
    {308, "physicalattackbreak"},
    {309, "antimanaattack"},
    {310, "manaattackbreak"},
    {311, "suckblood"},
    {312, "heal"},
    {313, "behealed"},
    {314, "antiangercost"},
    {315, "hprecover"},
    {316, "angerrecover"},
}};

// The column of an attribute code; empty for a code that is no attribute.
constexpr std::string_view columnOf(int code) {
  for (const auto& a : kAll) {
    if (a.code == code) return a.column;
  }
  return {};
}

// True for the percentage attributes (300 to 314).
constexpr bool isPercentage(int code) { return code >= 300 && code <= 314; }

}  // namespace AttributeColumns
