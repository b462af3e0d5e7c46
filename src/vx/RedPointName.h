// RedPointName: the red points named in the `name` field of a REFRESH_FUNCIONS_REDDOT event;
// the main city hands each to its news button, menu and buildings.
#pragma once

#include <array>
#include <string_view>

namespace RedPointName {
inline constexpr std::string_view build = "build";
inline constexpr std::string_view mail = "mail";
inline constexpr std::string_view chouka = "chouka";
inline constexpr std::string_view tiejiangpu = "tiejiangpu";
inline constexpr std::string_view newsMsg = "newsMsg";
inline constexpr std::string_view sevenDay = "sevenDay";
inline constexpr std::string_view hero = "hero";
inline constexpr std::string_view equip = "equip";
inline constexpr std::string_view task = "task";
inline constexpr std::string_view activity = "activity";
inline constexpr std::string_view vip = "vip";
inline constexpr std::string_view friend_ = "friend";
inline constexpr std::string_view package = "package";
inline constexpr std::string_view rankReward = "rankReward";
inline constexpr std::string_view artifact = "artifact";

inline constexpr std::array<std::string_view, 15> kAll = {
    build, mail,     chouka, tiejiangpu, newsMsg, sevenDay,   hero,     equip,
    task,  activity, vip,    friend_,    package, rankReward, artifact,
};
}  // namespace RedPointName
