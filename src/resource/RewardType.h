// The codes of rewards and currencies that tables, server replies and reward entries carry.
// 1, 2, 3, 4, 6, 9, 10 and 11 are fixed by the server and the tables; the others follow the
// members' order, so every code is distinct.
#pragma once

struct RewardTypeCodes {
  int exp = 1;
  int gold = 2;
  int ingot = 3;
  int item = 4;
  int tili = 5;
  int feicui = 6;
  int prestige = 7;
  int xueyu = 8;
  int honor = 9;
  int stone = 10;
  int contribution = 11;
  int reward = 12;
  int energy = 13;
  int soul_green = 14;
  int soul_blue = 15;
  int soul_purple = 16;
  int soul_red = 17;
  int azure = 18;
  int white = 19;
  int vermilion = 20;
  int black = 21;
};

inline constexpr RewardTypeCodes RewardType{};
