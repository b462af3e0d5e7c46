// The event names beginning with EVENT_NAME_: the screen shake, supers and chat names, the
// battle's names, and the per-hero names built from a fixed text and a hero id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// In this first group the text repeats the constant's own name in capitals. Text comparison is
// case-sensitive, so code that spells a name out by hand must match it exactly; using the constant
// avoids that.
inline constexpr std::string_view EVENT_NAME_SHAKE_SCREEN = "EVENT_NAME_SHAKE_SCREEN";
inline constexpr std::string_view EVENT_NAME_PLAY_SUPER_ACT = "EVENT_NAME_PLAY_SUPER_ACT";
inline constexpr std::string_view EVENT_NAME_PLAY_SUPER_DIM_DISMISS =
    "EVENT_NAME_PLAY_SUPER_DIM_DISMISS";
inline constexpr std::string_view EVENT_NAME_REFRESH_CHATLIST = "EVENT_NAME_REFRESH_CHATLIST";
inline constexpr std::string_view EVENT_NAME_CHANGE_CHAT_REDDOT = "EVENT_NAME_CHANGE_CHAT_REDDOT";
inline constexpr std::string_view EVENT_NAME_REFRESH_CAMPTEAMADJUSTED =
    "EVENT_NAME_REFRESH_CAMPTEAMADJUSTED";

// From here on the texts are in lower case, so a battle event's text differs from the name of its
// constant.
inline constexpr std::string_view EVENT_NAME_BATTLE_PLAY_EFFECT = "event_name_battle_play_effect";
inline constexpr std::string_view EVENT_NAME_BATTLE_DEAD = "event_name_battle_dead";
// The alive and the attackable targets have separate names, so a handler for one does not answer
// the other.
inline constexpr std::string_view EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS =
    "event_name_battle_get_all_alive_targets";
// Separate from the cosmetic random name further down; the two texts must stay different for
// requests to reach different handlers.
inline constexpr std::string_view EVENT_NAME_BATTLE_GET_RANDOM = "event_name_battle_get_random";
inline constexpr std::string_view EVENT_NAME_BATTLE_REPLAY = "event_name_battle_replay";
inline constexpr std::string_view EVENT_NAME_BATTLE_RESUME = "event_name_battle_resume";
// The last word is in capitals, unlike the other battle names. Writing it in lower case by hand
// gives a different event.
inline constexpr std::string_view EVENT_NAME_BATTLE_PAUSE = "event_name_battle_PAUSE";
inline constexpr std::string_view EVENT_NAME_BATTLE_ISAUTO = "event_name_battle_isauto";
inline constexpr std::string_view EVENT_NAME_BATTLE_AUTO_SUPER = "event_name_battle_auto_super";
// This text is also the beginning of the auto super name, so names must be compared whole and not
// by prefix.
inline constexpr std::string_view EVENT_NAME_BATTLE_AUTO = "event_name_battle_auto";
inline constexpr std::string_view EVENT_NAME_BATTLE_ADDICT = "event_name_battle_addict";
inline constexpr std::string_view EVENT_NAME_BATTLE_MUSIC_PLAY = "event_name_battle_music_play";
inline constexpr std::string_view EVENT_NAME_BATTLE_DATA_HURT_RECORD =
    "event_name_battle_data_hurt_record";
inline constexpr std::string_view EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS =
    "event_name_battle_get_all_attackable_targets";
inline constexpr std::string_view EVENT_NAME_BATTLE_PLAY_WORLD_EFFECT =
    "event_name_battle_play_world_effect";
inline constexpr std::string_view EVENT_NAME_BATTLE_FRESH_ZORDER = "event_name_battle_fresh_zorder";
// Differs from the replay name above by the "is" before the last word; the two are separate
// events.
inline constexpr std::string_view EVENT_NAME_BATTLE_ISREPLAY = "event_name_battle_isreplay";
inline constexpr std::string_view EVENT_NAME_BATTLE_GETGUIDESTATE =
    "event_name_battle_getguidestate";
inline constexpr std::string_view EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM =
    "event_name_battle_get_cosmetic_random";
// A new fixed name also has to be entered in kAll and its size raised from 26: too small a size
// does not compile, and too large a one leaves empty names at the end.
inline constexpr std::string_view EVENT_NAME_BATTLE_ANIMAL_CLICKED =
    "event_name_battle_animal_clicked";

namespace EventName {
// Joins the two parts with nothing between them, so the prefix must bring its own closing
// underscore. A negative id keeps its minus sign.
inline std::string withHeroId(std::string_view prefix, std::int64_t heroId) {
  return std::string(prefix) + std::to_string(heroId);
}

// Every fixed name, for checks over the whole catalogue.
inline constexpr std::array<std::string_view, 26> kAll = {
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
    ::EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM,
    ::EVENT_NAME_BATTLE_ANIMAL_CLICKED,
};
}  // namespace EventName

// For hero 42 this gives "event_name_refresh_hero_percentage_42". The result is a new string on
// each call, so a string_view of it must not outlive that string.
inline std::string EVENT_NAME_REFRESH_HERO_PERCENTAGE(std::int64_t heroId) {
  return EventName::withHeroId("event_name_refresh_hero_percentage_", heroId);
}
// The id is part of the name, so clearing for hero 7 and for hero 8 are two different events;
// sender and listener must pass the same id.
inline std::string EVENT_NAME_BATTLE_CLEAR_MP(std::int64_t heroId) {
  return EventName::withHeroId("event_name_battle_clear_mp_", heroId);
}
// The names built for a hero are not in kAll, which holds just the fixed ones.
inline std::string EVENT_NAME_BATTLE_AVATAR_GRAY(std::int64_t heroId) {
  return EventName::withHeroId("event_name_battle_avatar_gray_", heroId);
}
// Shares its beginning with the gray name up to "avatar_"; the word after that keeps the two apart
// for the same hero.
inline std::string EVENT_NAME_BATTLE_AVATAR_BUTTON(std::int64_t heroId) {
  return EventName::withHeroId("event_name_battle_avatar_button_", heroId);
}
