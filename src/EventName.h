// The event names beginning with EVENT_NAME_: the screen shake, supers and chat names, the
// battle's names, and the per-hero names built from a fixed text and a hero id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view EVENT_NAME_SHAKE_SCREEN = "EVENT_NAME_SHAKE_SCREEN";
inline constexpr std::string_view EVENT_NAME_PLAY_SUPER_ACT = "EVENT_NAME_PLAY_SUPER_ACT";
inline constexpr std::string_view EVENT_NAME_PLAY_SUPER_DIM_DISMISS =
    "EVENT_NAME_PLAY_SUPER_DIM_DISMISS";
inline constexpr std::string_view EVENT_NAME_REFRESH_CHATLIST = "EVENT_NAME_REFRESH_CHATLIST";
inline constexpr std::string_view EVENT_NAME_CHANGE_CHAT_REDDOT = "EVENT_NAME_CHANGE_CHAT_REDDOT";
inline constexpr std::string_view EVENT_NAME_REFRESH_CAMPTEAMADJUSTED =
    "EVENT_NAME_REFRESH_CAMPTEAMADJUSTED";

inline constexpr std::string_view EVENT_NAME_BATTLE_PLAY_EFFECT = "EVENT_NAME_BATTLE_PLAY_EFFECT";
inline constexpr std::string_view EVENT_NAME_BATTLE_DEAD = "EVENT_NAME_BATTLE_DEAD";
inline constexpr std::string_view EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS =
    "EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS";
inline constexpr std::string_view EVENT_NAME_BATTLE_GET_RANDOM = "EVENT_NAME_BATTLE_GET_RANDOM";
inline constexpr std::string_view EVENT_NAME_BATTLE_REPLAY = "EVENT_NAME_BATTLE_REPLAY";
inline constexpr std::string_view EVENT_NAME_BATTLE_RESUME = "EVENT_NAME_BATTLE_RESUME";
inline constexpr std::string_view EVENT_NAME_BATTLE_PAUSE = "EVENT_NAME_BATTLE_PAUSE";
inline constexpr std::string_view EVENT_NAME_BATTLE_ISAUTO = "EVENT_NAME_BATTLE_ISAUTO";
inline constexpr std::string_view EVENT_NAME_BATTLE_AUTO_SUPER = "EVENT_NAME_BATTLE_AUTO_SUPER";
inline constexpr std::string_view EVENT_NAME_BATTLE_AUTO = "EVENT_NAME_BATTLE_AUTO";
inline constexpr std::string_view EVENT_NAME_BATTLE_ADDICT = "EVENT_NAME_BATTLE_ADDICT";
inline constexpr std::string_view EVENT_NAME_BATTLE_MUSIC_PLAY = "EVENT_NAME_BATTLE_MUSIC_PLAY";
inline constexpr std::string_view EVENT_NAME_BATTLE_DATA_HURT_RECORD =
    "EVENT_NAME_BATTLE_DATA_HURT_RECORD";
inline constexpr std::string_view EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS =
    "EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS";
inline constexpr std::string_view EVENT_NAME_BATTLE_PLAY_WORLD_EFFECT =
    "EVENT_NAME_BATTLE_PLAY_WORLD_EFFECT";
inline constexpr std::string_view EVENT_NAME_BATTLE_FRESH_ZORDER = "EVENT_NAME_BATTLE_FRESH_ZORDER";
inline constexpr std::string_view EVENT_NAME_BATTLE_ISREPLAY = "EVENT_NAME_BATTLE_ISREPLAY";
inline constexpr std::string_view EVENT_NAME_BATTLE_GETGUIDESTATE =
    "EVENT_NAME_BATTLE_GETGUIDESTATE";

namespace EventName {
inline std::string withHeroId(std::string_view prefix, std::int64_t heroId) {
  return std::string(prefix) + std::to_string(heroId);
}

// Every fixed name, for checks over the whole catalogue.
inline constexpr std::array<std::string_view, 24> kAll = {
    ::EVENT_NAME_SHAKE_SCREEN,
    ::EVENT_NAME_PLAY_SUPER_ACT,
    ::EVENT_NAME_PLAY_SUPER_DIM_DISMISS,
    ::EVENT_NAME_REFRESH_CHATLIST,
    ::EVENT_NAME_CHANGE_CHAT_REDDOT,
    ::EVENT_NAME_REFRESH_CAMPTEAMADJUSTED,
    ::EVENT_NAME_BATTLE_PLAY_EFFECT,
    ::EVENT_NAME_BATTLE_DEAD,
    ::EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS,
    ::EVENT_NAME_BATTLE_GET_RANDOM,
    ::EVENT_NAME_BATTLE_REPLAY,
    ::EVENT_NAME_BATTLE_RESUME,
    ::EVENT_NAME_BATTLE_PAUSE,
    ::EVENT_NAME_BATTLE_ISAUTO,
    ::EVENT_NAME_BATTLE_AUTO_SUPER,
    ::EVENT_NAME_BATTLE_AUTO,
    ::EVENT_NAME_BATTLE_ADDICT,
    ::EVENT_NAME_BATTLE_MUSIC_PLAY,
    ::EVENT_NAME_BATTLE_DATA_HURT_RECORD,
    ::EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS,
    ::EVENT_NAME_BATTLE_PLAY_WORLD_EFFECT,
    ::EVENT_NAME_BATTLE_FRESH_ZORDER,
    ::EVENT_NAME_BATTLE_ISREPLAY,
    ::EVENT_NAME_BATTLE_GETGUIDESTATE,
};
}  // namespace EventName

inline std::string EVENT_NAME_REFRESH_HERO_PERCENTAGE(std::int64_t heroId) {
  return EventName::withHeroId("EVENT_NAME_REFRESH_HERO_PERCENTAGE_", heroId);
}
inline std::string EVENT_NAME_BATTLE_CLEAR_MP(std::int64_t heroId) {
  return EventName::withHeroId("EVENT_NAME_BATTLE_CLEAR_MP_", heroId);
}
inline std::string EVENT_NAME_BATTLE_AVATAR_GRAY(std::int64_t heroId) {
  return EventName::withHeroId("EVENT_NAME_BATTLE_AVATAR_GRAY_", heroId);
}
inline std::string EVENT_NAME_BATTLE_AVATAR_BUTTON(std::int64_t heroId) {
  return EventName::withHeroId("EVENT_NAME_BATTLE_AVATAR_BUTTON_", heroId);
}
