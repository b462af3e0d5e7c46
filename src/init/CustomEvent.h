// CUSTOM_EVENT: the names of the application events on the event bus, one member per
// event; each value is the text sent on the bus.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace CUSTOM_EVENT {
// Each text repeats its identifier letter for letter, so a name seen on the bus can be searched
// for in the sources. The compiler does not check this: a slip inside the quotes still builds, but
// code that spells the event out by hand would then no longer match the constant. Members stand in
// ASCII order, where "_" sorts after the capitals, and kAll keeps the same order.
inline constexpr std::string_view ADDNEWMEMBERTOTEAM = "ADDNEWMEMBERTOTEAM";
inline constexpr std::string_view BATTLECANGETIN = "BATTLECANGETIN";
// A separate event from SHOW_CAMPWAROVERED further down; the texts differ, so listening for one
// does not cover the other.
inline constexpr std::string_view CAMPWAR_OVERED = "CAMPWAR_OVERED";
inline constexpr std::string_view DISPLAY_BATTLEBEGINS_TIP = "DISPLAY_BATTLEBEGINS_TIP";
inline constexpr std::string_view DISPLAY_PLAYER_SPEEK = "DISPLAY_PLAYER_SPEEK";
inline constexpr std::string_view ENTER_RIVAL = "ENTER_RIVAL";
// Comes before the GO_ members because "T" sorts ahead of "_".
inline constexpr std::string_view GOTO_SPECIFIEDBUILDING = "GOTO_SPECIFIEDBUILDING";
// Shares its beginning with GO_MULTICOPY_PREPARE_LAYER; only the ending tells the two apart.
inline constexpr std::string_view GO_MULTICOPY_PREPARE_FROMTEAMLIST =
    "GO_MULTICOPY_PREPARE_FROMTEAMLIST";
inline constexpr std::string_view GO_MULTICOPY_PREPARE_LAYER = "GO_MULTICOPY_PREPARE_LAYER";
inline constexpr std::string_view KICK_OUT_ARENA = "KICK_OUT_ARENA";
inline constexpr std::string_view MATCHINGRIVAL = "MATCHINGRIVAL";
// Has no underscore after REFRESH, so a search or filter for "REFRESH_" passes it by.
inline constexpr std::string_view REFRESHPREPARESTATUS = "REFRESHPREPARESTATUS";
inline constexpr std::string_view REFRESH_ACTIVITIESTAB_REDPOINT = "REFRESH_ACTIVITIESTAB_REDPOINT";
inline constexpr std::string_view REFRESH_BIBLE = "REFRESH_BIBLE";
inline constexpr std::string_view REFRESH_CITY_BUILDINGS = "REFRESH_CITY_BUILDINGS";
inline constexpr std::string_view REFRESH_COSTMONEY_STATE = "REFRESH_COSTMONEY_STATE";
inline constexpr std::string_view REFRESH_ESCORT_LAYER = "REFRESH_ESCORT_LAYER";
inline constexpr std::string_view REFRESH_ESCORT_TIME = "REFRESH_ESCORT_TIME";
// Not the same event as REFRESH_FUNCTION_REDPOINT: the spelling differs in both FUNCIONS and
// REDDOT. Copy the constant rather than typing the text, since a near miss is simply another name.
inline constexpr std::string_view REFRESH_FUNCIONS_REDDOT = "REFRESH_FUNCIONS_REDDOT";
inline constexpr std::string_view REFRESH_FUNCTION_BTNSHOW = "REFRESH_FUNCTION_BTNSHOW";
inline constexpr std::string_view REFRESH_FUNCTION_REDPOINT = "REFRESH_FUNCTION_REDPOINT";
inline constexpr std::string_view REFRESH_GONGXIFACAI = "REFRESH_GONGXIFACAI";
inline constexpr std::string_view REFRESH_GUILDINFO = "REFRESH_GUILDINFO";
inline constexpr std::string_view REFRESH_HERODATABYID = "REFRESH_HERODATABYID";
// This whole text is also the beginning of REFRESH_ITEMDROP_HASNUMBER, so names must be compared
// in full, not by prefix.
inline constexpr std::string_view REFRESH_ITEM = "REFRESH_ITEM";
inline constexpr std::string_view REFRESH_ITEMDROP_HASNUMBER = "REFRESH_ITEMDROP_HASNUMBER";
inline constexpr std::string_view REFRESH_LEFT_TIME = "REFRESH_LEFT_TIME";
inline constexpr std::string_view REFRESH_MAINCITY_INFO = "REFRESH_MAINCITY_INFO";
inline constexpr std::string_view REFRESH_MULTICOPY_AFTERCHOOSE = "REFRESH_MULTICOPY_AFTERCHOOSE";
inline constexpr std::string_view REFRESH_MULTICOPY_PREPAREHERO = "REFRESH_MULTICOPY_PREPAREHERO";
inline constexpr std::string_view REFRESH_MULTICOPY_TEAMS = "REFRESH_MULTICOPY_TEAMS";
inline constexpr std::string_view REFRESH_NEWFUNCTIONOPEN_TIP = "REFRESH_NEWFUNCTIONOPEN_TIP";
inline constexpr std::string_view REFRESH_PAY_FINISH = "REFRESH_PAY_FINISH";
inline constexpr std::string_view REFRESH_PVP_TEAMINFO = "REFRESH_PVP_TEAMINFO";
inline constexpr std::string_view REFRESH_RECHARGE_MSG = "REFRESH_RECHARGE_MSG";
inline constexpr std::string_view REFRESH_RECUIT_COUNT = "REFRESH_RECUIT_COUNT";
// Written RED_POINT with an underscore, unlike the REDPOINT and REDDOT members, which are events
// of their own.
inline constexpr std::string_view REFRESH_RED_POINT = "REFRESH_RED_POINT";
inline constexpr std::string_view REFRESH_RIVAL_TEAM = "REFRESH_RIVAL_TEAM";
inline constexpr std::string_view REFRESH_SKILLPOINT = "REFRESH_SKILLPOINT";
inline constexpr std::string_view REFRESH_TASKLIST = "REFRESH_TASKLIST";
inline constexpr std::string_view REFRESH_TEAM_SETTING_LAYER = "REFRESH_TEAM_SETTING_LAYER";
// Also the stem of the names CUSTOM_EVENT_REFRESH_TOP_INFO builds; changing this text changes all
// of those with it.
inline constexpr std::string_view REFRESH_TOP_INFO = "REFRESH_TOP_INFO";
inline constexpr std::string_view REFRESH_UIANDDATA_DROPTURNBACK = "REFRESH_UIANDDATA_DROPTURNBACK";
inline constexpr std::string_view REFRESH_VIP_MSG = "REFRESH_VIP_MSG";
inline constexpr std::string_view REFRESH_VIP_SHOW = "REFRESH_VIP_SHOW";
inline constexpr std::string_view SHOW_BATTLE_TIPSLAYER = "SHOW_BATTLE_TIPSLAYER";
inline constexpr std::string_view SHOW_CAMPSTART_BURNING = "SHOW_CAMPSTART_BURNING";
inline constexpr std::string_view SHOW_CAMPWAROVERED = "SHOW_CAMPWAROVERED";
inline constexpr std::string_view SHOW_CAMPWARRESULT_DIALOG = "SHOW_CAMPWARRESULT_DIALOG";
inline constexpr std::string_view SHOW_CHATROOM_CHANNEL_REDDOT = "SHOW_CHATROOM_CHANNEL_REDDOT";
inline constexpr std::string_view SHOW_CHAT_REDDOT_AT_CAMP = "SHOW_CHAT_REDDOT_AT_CAMP";
inline constexpr std::string_view SHOW_CHAT_REDDOT_AT_MULTICOPYT = "SHOW_CHAT_REDDOT_AT_MULTICOPYT";
inline constexpr std::string_view SOMEONEHASLEFT = "SOMEONEHASLEFT";
// The C after SWITCH is part of both the identifier and the text, so the two must be changed
// together or not at all.
inline constexpr std::string_view SWITCHCMULTICAPTAIN = "SWITCHCMULTICAPTAIN";
inline constexpr std::string_view UPDATE_ACTIVITYMENUS = "UPDATE_ACTIVITYMENUS";
inline constexpr std::string_view WORLDBOSS_HURT = "WORLDBOSS_HURT";
// A new member also needs an entry in kAll and a higher array size there. An entry beyond the 57
// fails to compile, but a size raised without an entry leaves an empty name at the end, and a
// member left out of kAll goes unnoticed by the compiler.
inline constexpr std::string_view WORLDBOSS_KILL = "WORLDBOSS_KILL";

// Every member, for checks over the whole catalogue.
inline constexpr std::array<std::string_view, 57> kAll = {
    ADDNEWMEMBERTOTEAM,
    BATTLECANGETIN,
    CAMPWAR_OVERED,
    DISPLAY_BATTLEBEGINS_TIP,
    DISPLAY_PLAYER_SPEEK,
    ENTER_RIVAL,
    GOTO_SPECIFIEDBUILDING,
    GO_MULTICOPY_PREPARE_FROMTEAMLIST,
    GO_MULTICOPY_PREPARE_LAYER,
    KICK_OUT_ARENA,
    MATCHINGRIVAL,
    REFRESHPREPARESTATUS,
    REFRESH_ACTIVITIESTAB_REDPOINT,
    REFRESH_BIBLE,
    REFRESH_CITY_BUILDINGS,
    REFRESH_COSTMONEY_STATE,
    REFRESH_ESCORT_LAYER,
    REFRESH_ESCORT_TIME,
    REFRESH_FUNCIONS_REDDOT,
    REFRESH_FUNCTION_BTNSHOW,
    REFRESH_FUNCTION_REDPOINT,
    REFRESH_GONGXIFACAI,
    REFRESH_GUILDINFO,
    REFRESH_HERODATABYID,
    REFRESH_ITEM,
    REFRESH_ITEMDROP_HASNUMBER,
    REFRESH_LEFT_TIME,
    REFRESH_MAINCITY_INFO,
    REFRESH_MULTICOPY_AFTERCHOOSE,
    REFRESH_MULTICOPY_PREPAREHERO,
    REFRESH_MULTICOPY_TEAMS,
    REFRESH_NEWFUNCTIONOPEN_TIP,
    REFRESH_PAY_FINISH,
    REFRESH_PVP_TEAMINFO,
    REFRESH_RECHARGE_MSG,
    REFRESH_RECUIT_COUNT,
    REFRESH_RED_POINT,
    REFRESH_RIVAL_TEAM,
    REFRESH_SKILLPOINT,
    REFRESH_TASKLIST,
    REFRESH_TEAM_SETTING_LAYER,
    REFRESH_TOP_INFO,
    REFRESH_UIANDDATA_DROPTURNBACK,
    REFRESH_VIP_MSG,
    REFRESH_VIP_SHOW,
    SHOW_BATTLE_TIPSLAYER,
    SHOW_CAMPSTART_BURNING,
    SHOW_CAMPWAROVERED,
    SHOW_CAMPWARRESULT_DIALOG,
    SHOW_CHATROOM_CHANNEL_REDDOT,
    SHOW_CHAT_REDDOT_AT_CAMP,
    SHOW_CHAT_REDDOT_AT_MULTICOPYT,
    SOMEONEHASLEFT,
    SWITCHCMULTICAPTAIN,
    UPDATE_ACTIVITYMENUS,
    WORLDBOSS_HURT,
    WORLDBOSS_KILL,
};
}  // namespace CUSTOM_EVENT

// The per-socket-time name: REFRESH_TOP_INFO, "_" and the given time.
inline std::string CUSTOM_EVENT_REFRESH_TOP_INFO(std::string_view socketTime) {
  // The time "1700" gives "REFRESH_TOP_INFO_1700"; an empty time still leaves the trailing "_", so
  // the result never equals the plain event name. Unlike the constants, the result is an owned
  // string: a string_view taken from it is valid only while that string lives.
  return std::string(CUSTOM_EVENT::REFRESH_TOP_INFO) + "_" + std::string(socketTime);
}
