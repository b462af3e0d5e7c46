#include "src/network/socket/MsgReceiver.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/MsgCenter.h"
#include "src/network/socket/MsgId.h"
#include "src/network/socket/SocketSend.h"
#include "src/utils/ByteArray.h"
#include "src/vx/EventBus.h"
#include "src/vx/RedPointName.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Reads the body's fields; once a read runs past the body every later read gives 0 or "".
class Body {
 public:
  explicit Body(ByteArray& msg) : msg_(msg) {}
  int chr() { return msg_.readChar(); }
  int byte() { return msg_.readByte(); }
  int shrt() { return msg_.readShort(); }
  std::int64_t i32() { return msg_.readInt(); }
  double dbl() { return msg_.readDouble(); }
  std::string str() { return msg_.readString(); }
  bool complete() const { return !msg_.overrun(); }

 private:
  ByteArray& msg_;
};

using Handler = std::function<void(Body&)>;

// True when the body held every field; otherwise the message is dropped.
bool complete(const Body& body, int msgID) {
  if (body.complete()) return true;
  std::printf("socket: message %d is shorter than its fields, dropped\n", msgID);
  return false;
}

void raise(std::string_view name) {
  vx::dispatchEvent(name);
}
void raise(std::string_view name, const Value& data) {
  vx::dispatchEvent(name, data);
}

void redPoint(std::string_view name, bool visible) {
  raise(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, Value{{"name", name}, {"visible", visible}});
}

void refreshFigures() {
  raise(CUSTOM_EVENT::REFRESH_TOP_INFO);
  raise(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
}

void toast(const std::string& text) {
  auto& hooks = MsgCenter::record().hooks();
  if (hooks.toast) {
    hooks.toast(text);
  } else {
    std::printf("toast: %s\n", text.c_str());
  }
}

Value notice(FriendMsgType kind) {
  return Value{{"sMsgType", static_cast<int>(kind)}, {"charId", 1}, {"charName", ""}, {"level", 1}};
}

// 5019 and 5036: a fight against the player's team.
void fightNotice(Body& b, int msgID, FriendMsgType kind) {
  Value n = notice(kind);
  n["templateId"] = 1;
  n["isWin"] = false;
  n["charId"] = b.i32();
  n["charName"] = b.str();
  n["campId"] = b.i32();
  n["level"] = b.i32();
  n["isWin"] = b.chr() == 1;
  if (!complete(b, msgID)) return;
  FriendPublic::getInstance().addNewMsgs(n);
}

Value chatLine(Body& b) {
  Value line = Value::object();
  line["chatType"] = b.chr();
  line["senderID"] = b.i32();
  line["sijie"] = b.i32();
  line["senderName"] = b.str();
  line["iconID"] = b.i32();
  line["reciverID"] = b.i32();
  line["reciverName"] = b.str();
  line["chatMsg"] = b.str();
  line["senderLevel"] = b.chr();
  line["senderCampID"] = b.chr();
  line["senderBPName"] = b.str();
  line["senderArenaID"] = b.chr();
  line["senderVIP"] = b.chr();
  line["msgTime"] = b.str();
  line["leaderRange"] = b.chr();
  line["skyGuardID"] = b.i32();
  line["multiTeamID"] = b.i32();
  line["multiConfigID"] = b.shrt();
  line["multiBlackPos"] = b.chr();
  return line;
}

void limitBattle(int kind, int state) {
  std::printf("socket: time-limited battle %d %s\n", kind, state == 1 ? "open" : "closed");
  gameUser().setLimitBattle(kind, state);
  const Value noWar{{"war", false}};
  bool open = state == 1;
  if (kind == 1) {
    if (open) {
      raise(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("boss"));
    } else {
      raise(CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP, noWar);
    }
  } else if (kind == 4) {
    auto& camp = CampDatas::getInstance();
    if (open) {
      camp._isCampWarStart = 1;
      raise(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("campstart"));
      raise(CUSTOM_EVENT::SHOW_CAMPSTART_BURNING, Value{{"show", true}});
    } else {
      camp._isCampWarStart = -1;
      raise(CUSTOM_EVENT::SHOW_CAMPWAROVERED);
      raise(CUSTOM_EVENT::CAMPWAR_OVERED);
      raise(CUSTOM_EVENT::SHOW_CAMPSTART_BURNING, Value{{"show", false}});
      raise(CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP, noWar);
    }
  } else if (open) {
    raise(CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP, Value{{"war", true}, {"warIndex", kind}});
  } else {
    raise(CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP, noWar);
  }
}

const std::unordered_map<int, Handler>& handlers() {
  static const std::unordered_map<int, Handler> table = [] {
    std::unordered_map<int, Handler> t;
    using namespace MSGID;

    // Session and errors.
    t[SERVER_CONNECT_SUCCESS] = [](Body& b) {
      std::string serverTime = b.str();
      if (!complete(b, SERVER_CONNECT_SUCCESS)) return;
      gameUser().field("_socketLoginTime") = json::toNumber(Value(serverTime)).value_or(0);
      MsgCenter::record().sendLoginMsg(gameUser().getUUID());
    };
    t[SERVER_RESPONSE_LOGIN] = [](Body& b) {
      int result = b.chr();
      if (!complete(b, SERVER_RESPONSE_LOGIN)) return;
      MsgCenter::record().onLoginResult(result);
    };
    t[SERVER_RESPONSE_ERROR] = [](Body& b) {
      int id = b.shrt();
      std::string text = b.str();
      if (!complete(b, SERVER_RESPONSE_ERROR)) return;
      if (auto* writer = SocketSend::getInstance()) {
        writer->erroHandle(id, Value{{"errorID", id}, {"msg", text}});
      }
      toast(text);
    };
    t[SERVER_RESPONSE_LOGOUT] = [](Body& b) {
      int reason = b.byte();
      if (!complete(b, SERVER_RESPONSE_LOGOUT)) return;
      auto& hooks = MsgCenter::record().hooks();
      if (hooks.backToLoginLayer) hooks.backToLoginLayer(reason == 1);
    };
    t[SERVER_RESPONSE_OPENSERVERPACKAGE] = [](Body&) {};
    t[SERVER_RESPONSE_WORLDBOSSKILL] = [](Body&) {};

    // Player values.
    t[SERVER_RESPONSE_EMAILS] = [](Body& b) {
      int count = b.shrt();
      if (!complete(b, SERVER_RESPONSE_EMAILS)) return;
      gameUser().setEmailAmount(count);
      redPoint(RedPointName::mail, count > 0);
      raise(CUSTOM_EVENT::REFRESH_RED_POINT);
    };
    t[SERVER_RESPONSE_ENERGY] = [](Body& b) {
      auto tili = b.i32();
      auto tiliMax = b.i32();
      int bought = b.shrt();
      auto countdown = b.i32();
      b.shrt();  // purchases allowed: not kept
      if (!complete(b, SERVER_RESPONSE_ENERGY)) return;
      auto& user = gameUser();
      user.setTiliNow(tili);
      user.setTiliMax(tiliMax);
      user.setTiliBuyCount(bought);
      user.setTiliRestCD(countdown);
      user.setTiliSysytemTime();
      refreshFigures();
    };
    t[SERVER_RESPONSE_JINGENERGY] = [](Body& b) {
      auto energy = b.i32();
      b.i32();  // cap: not kept
      auto countdown = b.i32();
      if (!complete(b, SERVER_RESPONSE_JINGENERGY)) return;
      auto& user = gameUser();
      user.setEnergy(energy);
      user.setEnergyCD(countdown);
      user.setEnergySystemTime();
      refreshFigures();
    };
    t[SERVER_RESPONSE_SKILLDOT] = [](Body& b) {
      auto points = b.i32();
      auto cap = b.i32();
      int bought = b.shrt();
      b.i32();  // countdown: not kept
      int allowed = b.shrt();
      if (!complete(b, SERVER_RESPONSE_SKILLDOT)) return;
      auto& user = gameUser();
      user.setSkillPointNow(points);
      user.setMaxSkillPoint(cap);
      user.setSkillPointBuyCount(bought);
      user.setMaxSkillPointBuyCount(allowed);
      raise(CUSTOM_EVENT::REFRESH_SKILLPOINT);
    };
    t[SERVER_RESPONSE_TASKAVA] = [](Body&) {
      gameUser().setTaskGettinState(1);
      redPoint(RedPointName::task, true);
    };
    t[SERVER_RESPONSE_ACTIVITYCANGET] = [](Body& b) {
      int any = b.chr();
      int n = b.chr();
      Value flags = Value::array();
      for (int i = 0; i < n && b.complete(); ++i) flags.push_back(b.chr());
      if (!complete(b, SERVER_RESPONSE_ACTIVITYCANGET)) return;
      auto& user = gameUser();
      user.setActivityStatus(flags);
      user.setLoginRewardState(any);
      redPoint(RedPointName::activity, any == 1);
      redPoint(RedPointName::rankReward, n >= 7 && flags[6] == 1);
    };
    t[SERVER_RESPONSE_CANCHOUKA_TOOLS] = [](Body&) {
      gameUser().setFreeChouTools(1);
      redPoint(RedPointName::chouka, true);
    };
    t[SERVER_RESPONSE_CANCHOUKA_HERO] = [](Body&) {
      gameUser().setFreeChouHero(1);
      redPoint(RedPointName::chouka, true);
    };
    t[SERVER_RESPONSE_VIPREWARD] = [](Body&) {
      gameUser().field("_vipRewardStatu") = 1;
      redPoint(RedPointName::vip, true);
    };
    t[SERVER_RESPONSE_VIPOUTOFPOWER] = [](Body& b) {
      b.chr();  // the level before: not kept
      int vip = b.chr();
      int gold = b.shrt();
      int jade = b.shrt();
      if (!complete(b, SERVER_RESPONSE_VIPOUTOFPOWER)) return;
      auto& user = gameUser();
      user.setVip(vip);
      user.setGoldSurplusExchangeCount(gold);
      user.setFeicuiSurplusExchangeCount(jade);
      refreshFigures();
    };
    t[SERVER_RESPONSE_SEVENDAYREDPOINT] = [](Body&) { gameUser().setSevenDayRedPoint(1); };
    t[SERVER_RESPONSE_PPRECHARGEOVER] = [](Body&) {
      auto& hooks = MsgCenter::record().hooks();
      if (hooks.doPayFinish) hooks.doPayFinish();
      raise(CUSTOM_EVENT::REFRESH_PAY_FINISH);
    };
    t[SERVER_RESPONSE_NEWCHATMSG] = [](Body& b) {
      std::string name = b.str();
      if (!b.complete()) name.clear();
      auto id = b.i32();
      if (!b.complete()) id = 1;
      gameUser().setZhongjiangInfo(Value{{"charName", name}, {"id", id}});
      raise(CUSTOM_EVENT::REFRESH_GONGXIFACAI);
    };

    // Chat, friends and social notices.
    t[SERVER_RESPONSE_CHAT] = [](Body& b) {
      Value line = chatLine(b);
      if (!complete(b, SERVER_RESPONSE_CHAT)) return;
      int type = line["chatType"].get<int>();
      if (type == ChatDatas::__chatType::TYPE_PRIVATE_CHAT) {
        FriendPublic::getInstance().addTalkMsg(line);
      } else {
        ChatDatas::getInstance().insertMsg(type, false, line);
      }
    };
    t[SERVER_RESPONSE_FRIEND_GETREQUEST] = [](Body& b) {
      Value n = notice(FriendMsgType::ADD_FRIEND);
      n["templateId"] = 1;
      n["charId"] = b.i32();
      n["charName"] = b.str();
      n["level"] = b.shrt();
      n["templateId"] = b.i32();
      n["campId"] = b.i32();
      if (!complete(b, SERVER_RESPONSE_FRIEND_GETREQUEST)) return;
      FriendPublic::getInstance().addNewMsgs(n);
    };
    t[SERVER_RESPONSE_FRIEND_DOREQUEST] = [](Body& b) {
      Value f = Value::object();
      f["charId"] = b.i32();
      f["charName"] = b.str();
      f["level"] = b.shrt();
      f["templateId"] = b.i32();
      f["campId"] = b.i32();
      f["onLine"] = b.chr() == 1;
      f["flower"] = b.i32();
      f["duan"] = b.i32();
      f["power"] = b.i32();
      f["lastLogout"] = b.dbl();
      if (!complete(b, SERVER_RESPONSE_FRIEND_DOREQUEST)) return;
      FriendPublic::getInstance().addData(f);
    };
    t[SERVER_RESPONSE_FRIEND_ONLINE] = [](Body& b) {
      auto id = b.i32();
      if (!complete(b, SERVER_RESPONSE_FRIEND_ONLINE)) return;
      FriendPublic::getInstance().freshFriendOnline(id, true);
    };
    t[SERVER_RESPONSE_FRIEND_OFFLINE] = [](Body& b) {
      auto id = b.i32();
      if (!complete(b, SERVER_RESPONSE_FRIEND_OFFLINE)) return;
      FriendPublic::getInstance().freshFriendOnline(id, false);
    };
    t[SERVER_RESPONSE_FRIEND_DELETE] = [](Body& b) {
      auto id = b.i32();
      if (!complete(b, SERVER_RESPONSE_FRIEND_DELETE)) return;
      FriendPublic::getInstance().removeDataById(id);
    };
    t[SERVER_RESPONSE_FRIEND_SEND] = [](Body& b) {
      Value n = notice(FriendMsgType::SEND_FLOWER);
      n["charId"] = b.i32();
      n["charName"] = b.str();
      n["campId"] = b.i32();
      n["level"] = b.i32();
      n["count"] = b.i32();
      if (!complete(b, SERVER_RESPONSE_FRIEND_SEND)) return;
      FriendPublic::getInstance().addNewMsgs(n);
    };
    t[SERVER_RESPONSE_FRIEND_FIGHT] = [](Body& b) {
      fightNotice(b, SERVER_RESPONSE_FRIEND_FIGHT, FriendMsgType::FIGHT_FRIEND);
    };
    t[SERVER_RESPONSE_ESCORTTIPS] = [](Body& b) {
      fightNotice(b, SERVER_RESPONSE_ESCORTTIPS, FriendMsgType::ESCORT_FIGHT);
    };
    t[SERVER_RESPONSE_MCCINVITEFRIEND] = [](Body& b) {
      Value n = notice(FriendMsgType::MULTIPLE_INVITE);
      n["templateId"] = 1;
      n["charName"] = b.str();
      n["teamId"] = b.i32();
      n["stageId"] = b.shrt();
      if (!complete(b, SERVER_RESPONSE_MCCINVITEFRIEND)) return;
      FriendPublic::getInstance().addNewMsgs(n);
    };
    t[SERVER_RESPONSE_CASTELLANFIGHT] = [](Body& b) {
      Value n{{"sMsgType", static_cast<int>(FriendMsgType::CASTELLANFIGHT)},
              {"charName", ""},
              {"level", 1}};
      n["charName"] = b.str();
      n["level"] = b.shrt();
      n["cityName"] = b.str();
      if (!complete(b, SERVER_RESPONSE_CASTELLANFIGHT)) return;
      FriendPublic::getInstance().addNewMsgs(n);
    };

    // City buildings, guild, camp, time-limited battles and world boss.
    t[SERVER_RESPONSE_BUILDINGS] = [](Body& b) {
      Value r = Value::object();
      for (const char* key :
           {"buildId", "level", "gold", "feicui", "upEndTime", "addSpeedEndTime"}) {
        r[key] = b.i32();
      }
      if (!complete(b, SERVER_RESPONSE_BUILDINGS)) return;
      UserDataMgr::getInstance().updateCityBuild(r);
    };
    t[SERVER_RESPONSE_GUILDCHANGE] = [](Body& b) {
      int guildId = b.shrt();
      std::string name = b.str();
      int role = b.byte();
      auto tiliMax = b.i32();
      if (!complete(b, SERVER_RESPONSE_GUILDCHANGE)) return;
      auto& user = gameUser();
      user.setGuildId(guildId);
      user.setGuildName(name);
      user.setGuildRole(role);
      user.setTiliMax(tiliMax);
      raise(CUSTOM_EVENT::REFRESH_GUILDINFO);
      refreshFigures();
    };
    t[SERVER_RESPONSE_WORLDBOSSOVER] = [](Body& b) {
      Value r = Value::object();
      r["charid"] = b.i32();
      r["campid"] = b.chr();
      r["name"] = b.str();
      r["rank"] = b.i32();
      if (!complete(b, SERVER_RESPONSE_WORLDBOSSOVER)) return;
      gameUser().field("_worldBossOver") = 1;
      gameUser().field("_worldBossOver_data") = r;
      raise(CUSTOM_EVENT::WORLDBOSS_KILL);
    };
    t[SERVER_RESPONSE_CAMPTIPS] = [](Body& b) {
      int minutes = b.shrt();
      if (!complete(b, SERVER_RESPONSE_CAMPTIPS)) return;
      if (minutes < 10) return;
      CampDatas::getInstance()._isCampWarStart = 0;
      raise(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("camp"));
    };
    t[SERVER_RESPONSE_WORLDBOSSHURT] = [](Body& b) {
      auto hurt = b.i32();
      if (!complete(b, SERVER_RESPONSE_WORLDBOSSHURT)) return;
      raise(CUSTOM_EVENT::WORLDBOSS_HURT, Value{{"hurt", hurt}});
    };
    t[SERVER_RESPONSE_CAMPRESULT] = [](Body& b) {
      int result = b.chr();
      std::string name1 = b.str();
      int kills1 = b.shrt();
      std::string name2 = b.str();
      int kills2 = b.shrt();
      int selfRank = b.shrt();
      int selfKills = b.shrt();
      if (!complete(b, SERVER_RESPONSE_CAMPRESULT)) return;
      CampDatas::getInstance().setCampWarLatestResult(result);
      raise(CUSTOM_EVENT::SHOW_CAMPWARRESULT_DIALOG,
            Value{{"result", result},
                  {"strong",
                   Value::array({Value::array({name1, kills1}), Value::array({name2, kills2})})},
                  {"selfRank", selfRank},
                  {"selfnum", selfKills}});
    };
    t[SERVER_RESPONSE_TIMEBATTLEOPEN] = [](Body& b) {
      int kind = b.chr();
      int state = b.chr();
      if (!complete(b, SERVER_RESPONSE_TIMEBATTLEOPEN)) return;
      limitBattle(kind, state);
    };

    // Wild-battlefield draft.
    t[SERVER_RESPONSE_MATCHING] = [](Body& b) {
      Value r = Value::object();
      r["charId"] = b.i32();
      r["name"] = b.str();
      r["level"] = b.shrt();
      r["templateId"] = b.i32();
      r["campId"] = b.i32();
      r["first"] = b.byte();
      r["time"] = b.byte();
      if (!complete(b, SERVER_RESPONSE_MATCHING)) return;
      raise(CUSTOM_EVENT::MATCHINGRIVAL, r);
    };
    t[SERVER_RESPONSE_RIVALTEAM] = [](Body& b) {
      auto charId = b.i32();
      int n = b.chr();
      Value list = Value::array();
      for (int i = 0; i < n && b.complete(); ++i) {
        Value hero = Value::object();
        hero["heroID"] = b.i32();
        hero["level"] = b.shrt();
        hero["star"] = b.chr();
        hero["advance"] = b.chr();
        list.push_back(hero);
      }
      if (!complete(b, SERVER_RESPONSE_RIVALTEAM)) return;
      raise(CUSTOM_EVENT::REFRESH_RIVAL_TEAM, Value{{"charId", charId}, {"list", list}});
    };
    t[SERVER_RESPONSE_KICKOUTARENA] = [](Body& b) {
      b.i32();  // an id the client does not use
      int seconds = b.byte();
      if (!complete(b, SERVER_RESPONSE_KICKOUTARENA)) return;
      raise(CUSTOM_EVENT::KICK_OUT_ARENA);
      raise(CUSTOM_EVENT::REFRESH_LEFT_TIME, Value(seconds));
    };
    t[SERVER_RESPONSE_ARENASTARTRESULT] = [](Body&) { raise(CUSTOM_EVENT::ENTER_RIVAL); };
    t[SERVER_RESPONSE_ARENAQUITRESULT] = [](Body&) { raise(CUSTOM_EVENT::KICK_OUT_ARENA); };
    t[SERVER_RESPONSE_ARENANOFIGHTER] = [](Body&) { toast(std::string(LANGUAGE_TIPS_WORDS256)); };

    // Team copy.
    t[SERVER_RESPONSE_MCCREATETEAMSU] = [](Body& b) {
      auto heroId = b.i32();
      auto star = b.i32();
      if (!complete(b, SERVER_RESPONSE_MCCREATETEAMSU)) return;
      raise(CUSTOM_EVENT::GO_MULTICOPY_PREPARE_LAYER, Value{{"heroId", heroId}, {"star", star}});
    };
    t[SERVER_RESPONSE_MCCAPTAINCHANGED] = [](Body& b) {
      auto pre = b.i32();
      auto now = b.i32();
      if (!complete(b, SERVER_RESPONSE_MCCAPTAINCHANGED)) return;
      raise(CUSTOM_EVENT::SWITCHCMULTICAPTAIN, Value{{"preCaptain", pre}, {"nowCaptain", now}});
    };
    t[SERVER_RESPONSE_MCCMEMBERQUIT] = [](Body& b) {
      auto id = b.i32();
      if (!complete(b, SERVER_RESPONSE_MCCMEMBERQUIT)) return;
      raise(CUSTOM_EVENT::SOMEONEHASLEFT, Value(id));
    };
    t[SERVER_RESPONSE_MCCNEWMEMBEJOIN] = [](Body& b) {
      auto id = b.i32();
      std::string name = b.str();
      if (!complete(b, SERVER_RESPONSE_MCCNEWMEMBEJOIN)) return;
      raise(CUSTOM_EVENT::ADDNEWMEMBERTOTEAM,
            Value{{"hasPortrait", false}, {"roleID", id}, {"playerName", name}});
    };
    t[SERVER_RESPONSE_MCCPREEMEMBERS] = [](Body& b) {
      auto configId = b.i32();
      int n = b.chr();
      Value members = Value::array();
      for (int i = 0; i < n && b.complete(); ++i) {
        Value m = Value::object();
        m["roleID"] = b.i32();
        m["name"] = b.str();
        m["isCaptain"] = b.chr() == 1;
        m["heroID"] = b.i32();
        m["fightVim"] = b.i32();
        m["star"] = b.i32();
        m["didPrepare"] = b.chr();
        members.push_back(m);
      }
      if (!complete(b, SERVER_RESPONSE_MCCPREEMEMBERS)) return;
      MultiCopyDatas::getInstance().onMembers(configId,
                                              Value{{"configID", configId}, {"teams", members}});
      raise(CUSTOM_EVENT::GO_MULTICOPY_PREPARE_FROMTEAMLIST,
            Value{{"preTeam", members}, {"id", configId}});
    };
    t[SERVER_RESPONSE_MCCEXCHANGEROLE] = [](Body& b) {
      auto id = b.i32();
      auto hero = b.i32();
      auto power = b.i32();
      auto star = b.i32();
      if (!complete(b, SERVER_RESPONSE_MCCEXCHANGEROLE)) return;
      raise(CUSTOM_EVENT::ADDNEWMEMBERTOTEAM, Value{{"hasPortrait", true},
                                                    {"roleID", id},
                                                    {"heroID", hero},
                                                    {"fightVIM", power},
                                                    {"star", star}});
    };
    t[SERVER_RESPONSE_MCCTALK] = [](Body& b) {
      auto id = b.i32();
      int index = b.chr();
      if (!complete(b, SERVER_RESPONSE_MCCTALK)) return;
      raise(CUSTOM_EVENT::DISPLAY_PLAYER_SPEEK, Value{{"roleID", id}, {"wordIndex", index}});
    };
    t[SERVER_RESPONSE_MCCREADY] = [](Body& b) {
      auto id = b.i32();
      int state = b.chr();
      if (!complete(b, SERVER_RESPONSE_MCCREADY)) return;
      raise(CUSTOM_EVENT::REFRESHPREPARESTATUS, Value{{"roleID", id}, {"prepare", state == 1}});
    };
    t[SERVER_RESPONSE_MCCOPEN] = [](Body&) { raise(CUSTOM_EVENT::BATTLECANGETIN); };
    return t;
  }();
  return table;
}

}  // namespace

void MsgReceiver::onMsgRecive(int msgID, ByteArray& msg) {
  auto it = handlers().find(msgID);
  if (it == handlers().end()) return;
  Body body(msg);
  it->second(body);
}

bool MsgReceiver::isKnown(int msgID) {
  return handlers().count(msgID) > 0;
}
