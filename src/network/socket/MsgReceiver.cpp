/*
 * Turns each message pushed by the socket server into changes of the game data and events for the
 * screens. onMsgRecive looks the id up in a table built on first use, wraps the bytes in a Body
 * and runs the handler, which reads the fields in wire order. Handlers that read fields check
 * complete() before they act, so a short message leaves no half-made change; the winner notice
 * 5055 alone fills in defaults instead. Session messages call back into MsgCenter, through
 * record() rather than getInstance(), so that handling a message never sets up a connection.
 */
#include "src/network/socket/MsgReceiver.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/platform/Json.h"
#include "engine/ui/Utf8.h"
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

// The kinds of body fields.
// Flag: a char that stands for true when it is 1.
enum class Kind { Char, Flag, Byte, Short, Int, Double, String };

// One body field and the key it is stored under. The wire carries neither names nor kinds, so the
// order of a field list is the message format.
struct Field {
  const char* key;
  Kind kind;
};

// Reads one message's body; once a read runs past the body every later read gives 0 or "" and
// the message counts as short.
class Body {
 public:
  // Holds a reference to the message, so a Body must not outlive the call that handles it.
  Body(int msgID, ByteArray& msg) : id_(msgID), msg_(msg) {}
  int chr() { return msg_.readChar(); }
  int byte() { return msg_.readByte(); }
  int shrt() { return msg_.readShort(); }
  std::int64_t i32() { return msg_.readInt(); }
  // A text; bytes that are no UTF-8 become U+FFFD, so that nothing downstream (a label, a JSON
  // writer) meets a broken text.
  std::string str() {
    std::string text = msg_.readString();
    // Decoding and encoding again changes the text only if it held broken bytes, so the comparison
    // below detects them. The message itself is still handled.
    std::string clean = engine::utf8::encode(engine::utf8::decode(text));
    if (clean != text) std::printf("socket: message %d carries a text that is no UTF-8\n", id_);
    return clean;
  }
  Value read(Kind kind) {
    switch (kind) {
      case Kind::Char:
        return chr();
      case Kind::Flag:
        // Values other than 1, such as 2, give false.
        return chr() == 1;
      case Kind::Byte:
        return byte();
      case Kind::Short:
        return shrt();
      case Kind::Int:
        return i32();
      case Kind::Double:
        return msg_.readDouble();
      case Kind::String:
        return str();
    }
    // Not reached for the kinds listed above; it gives a null value for a number outside the enum.
    return Value();
  }
  // Reads the fields into `record` under their keys, in order.
  Value& fields(Value& record, std::initializer_list<Field> list) {
    // Overwrites keys already present, which is how callers lay fields over defaults. After an
    // overrun the remaining keys hold 0, false or "", so the caller must ask complete() before
    // using the record.
    for (const auto& f : list) record[f.key] = read(f.kind);
    return record;
  }
  Value fields(std::initializer_list<Field> list) {
    Value record = Value::object();
    return fields(record, list);
  }
  // The quiet check, used to stop loops and to choose defaults; complete() also prints a line when
  // the message is dropped.
  bool readable() const { return !msg_.overrun(); }
  // True when the body held every field read; otherwise the message is dropped with a line.
  bool complete() const {
    if (!msg_.overrun()) return true;
    std::printf("socket: message %d is shorter than its fields, dropped\n", id_);
    return false;
  }

 private:
  int id_;
  ByteArray& msg_;
};

using Handler = std::function<void(Body&)>;

// Short aliases that keep the field lists below readable as tables, one key and one kind per
// entry.
constexpr Kind C = Kind::Char, F = Kind::Flag, B = Kind::Byte, S = Kind::Short, I = Kind::Int,
               D = Kind::Double, T = Kind::String;

void raise(std::string_view name) {
  vx::dispatchEvent(name);
}
void raise(std::string_view name, const Value& data) {
  vx::dispatchEvent(name, data);
}

// One event serves all red points; the listener tells them apart by the name in the data, and
// false hides the point.
void redPoint(std::string_view name, bool visible) {
  raise(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, Value{{"name", name}, {"visible", visible}});
}

// Used after changes to the energy, VIP and guild values, once the setters have run.
void refreshFigures() {
  raise(CUSTOM_EVENT::REFRESH_TOP_INFO);
  raise(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
}

void toast(const std::string& text) {
  // record() gives the hooks without trying to connect. With the hook unset the text goes to the
  // output, so it is not lost.
  auto& hooks = MsgCenter::record().hooks();
  if (hooks.toast) {
    hooks.toast(text);
  } else {
    std::printf("toast: %s\n", text.c_str());
  }
}

// A friend-news entry of a kind, with its fields read over the defaults.
void friendNews(Body& b, FriendMsgType kind, const Value& defaults,
                std::initializer_list<Field> list) {
  // Order matters: the kind, then the defaults, then the body's values over them. A short body
  // drops the whole entry, so a default survives only for a key the message does not carry. A team
  // invitation (5049) names just charName, teamId and stageId, so its entry keeps charId 1, level
  // 1 and templateId 1.
  Value n{{"sMsgType", static_cast<int>(kind)}};
  for (const auto& [key, value] : defaults.items()) n[key] = value;
  b.fields(n, list);
  if (!b.complete()) return;
  FriendPublic::getInstance().addNewMsgs(n);
}

const Value kPersonDefaults{{"charId", 1}, {"charName", ""}, {"level", 1}};

// Works on a copy, so the shared defaults stay unchanged; a key given in `more` replaces the
// default of the same name.
Value personWith(std::initializer_list<std::pair<const char*, Value>> more) {
  Value v = kPersonDefaults;
  for (const auto& [k, val] : more) v[k] = val;
  return v;
}

// 5019 and 5036: a fight against the player's team.
void fightNotice(Body& b, FriendMsgType kind) {
  // templateId is not in the body and stays 1; isWin is, and replaces the false given here.
  friendNews(b, kind, personWith({{"templateId", 1}, {"isWin", false}}),
             {{"charId", I}, {"charName", T}, {"campId", I}, {"level", I}, {"isWin", F}});
}

// Reads the 19 fields of a chat message. A field left out or given the wrong kind shifts all that
// follow it, and the caller still has to check complete(). The keys, odd spellings included, are
// the ones handed on to the chat and friend data.
Value chatLine(Body& b) {
  return b.fields({{"chatType", C},
                   {"senderID", I},
                   {"sijie", I},
                   {"senderName", T},
                   {"iconID", I},
                   {"reciverID", I},
                   {"reciverName", T},
                   {"chatMsg", T},
                   {"senderLevel", C},
                   {"senderCampID", C},
                   {"senderBPName", T},
                   {"senderArenaID", C},
                   {"senderVIP", C},
                   {"msgTime", T},
                   {"leaderRange", C},
                   {"skyGuardID", I},
                   {"multiTeamID", I},
                   {"multiConfigID", S},
                   {"multiBlackPos", C}});
}

// Reads a record and, when the body held it, raises `name` with it.
Handler relay(std::string_view name, std::initializer_list<Field> list) {
  // Copied because the array behind an initializer_list is gone once the table has been built,
  // while the handler runs much later. `name` is kept only as a view, so its text must outlive the
  // table.
  std::vector<Field> kept(list);
  return [name, kept](Body& b) {
    Value r = Value::object();
    for (const auto& f : kept) r[f.key] = b.read(f.kind);
    if (b.complete()) raise(name, r);
  };
}

// A counted list of records.
Value countedList(Body& b, std::initializer_list<Field> list) {
  // The count is a single char; zero or less gives an empty list.
  int n = b.chr();
  Value out = Value::array();
  // Stops at the first overrun instead of trusting the count. If 100 records are announced but
  // only two are present, the third is added with zeros and the loop ends; complete() in the
  // caller then drops the message.
  for (int i = 0; i < n && b.readable(); ++i) out.push_back(b.fields(list));
  return out;
}

void limitBattle(int kind, int state) {
  std::printf("socket: time-limited battle %d %s\n", kind, state == 1 ? "open" : "closed");
  // Stored before the events below are raised, so that a listener reading the user data finds the
  // new state.
  gameUser().setLimitBattle(kind, state);
  const Value noWar{{"war", false}};
  // Every state other than 1 counts as closed.
  bool open = state == 1;
  // Kinds 1 and 4 have tips of their own. The other kinds share one event, which carries the kind
  // as warIndex when the battle opens: kind 2 with state 1 gives war true and warIndex 2.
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
      // _isCampWarStart is set to 0 by the advance notice 5028, 1 here when the war opens and -1
      // when it closes.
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

// Messages with an empty body: one action each.
Handler act(std::function<void()> f) {
  // The body is not looked at, so bytes that arrive with such a message are ignored.
  return [f = std::move(f)](Body&) { f(); };
}

void addSessionAndPlayerValues(std::unordered_map<int, Handler>& t) {
  using namespace MSGID;
  t[SERVER_CONNECT_SUCCESS] = [](Body& b) {
    std::string serverTime = b.str();
    if (!b.complete()) return;
    // A text that is no number is stored as 0, and the login still goes ahead.
    gameUser().field("_socketLoginTime") = json::toNumber(Value(serverTime)).value_or(0);
    // The server's answer arrives as 5001 and is handled just below. Nothing is sent while the
    // uuid is empty.
    MsgCenter::record().sendLoginMsg(gameUser().getUUID());
  };
  t[SERVER_RESPONSE_LOGIN] = [](Body& b) {
    int result = b.chr();
    if (b.complete()) MsgCenter::record().onLoginResult(result);
  };
  t[SERVER_RESPONSE_ERROR] = [](Body& b) {
    Value error = b.fields({{"errorID", S}, {"msg", T}});
    if (!b.complete()) return;
    // The error goes first to the sender object, if there is one; the text is shown to the player
    // either way.
    if (auto* writer = SocketSend::getInstance()) {
      writer->erroHandle(error["errorID"].get<int>(), error);
    }
    toast(error["msg"].get<std::string>());
  };
  t[SERVER_RESPONSE_LOGOUT] = [](Body& b) {
    int reason = b.byte();
    if (!b.complete()) return;
    auto& hooks = MsgCenter::record().hooks();
    // Only reason 1 passes true; for any other reason the return to the login screen happens with
    // false.
    if (hooks.backToLoginLayer) hooks.backToLoginLayer(reason == 1);
  };
  // Registered without an action, like the next one, so that isKnown gives true for both ids.
  t[SERVER_RESPONSE_OPENSERVERPACKAGE] = act([] {});
  t[SERVER_RESPONSE_WORLDBOSSKILL] = act([] {});

  t[SERVER_RESPONSE_EMAILS] = [](Body& b) {
    int count = b.shrt();
    if (!b.complete()) return;
    gameUser().setEmailAmount(count);
    // An amount of 0 hides the point again, so this message both sets and clears it.
    redPoint(RedPointName::mail, count > 0);
    raise(CUSTOM_EVENT::REFRESH_RED_POINT);
  };
  // The body has two more uses of the same shape: 5008 sends the same five fields for the skill
  // points but keeps the allowed purchases and leaves out the countdown.
  t[SERVER_RESPONSE_ENERGY] = [](Body& b) {
    // The purchases allowed come last and are not kept.
    Value v = b.fields({{"now", I}, {"max", I}, {"bought", S}, {"cd", I}, {"allowed", S}});
    if (!b.complete()) return;
    auto& user = gameUser();
    user.setTiliNow(v["now"]);
    user.setTiliMax(v["max"]);
    user.setTiliBuyCount(v["bought"]);
    user.setTiliRestCD(v["cd"]);
    user.setTiliSysytemTime();
    refreshFigures();
  };
  t[SERVER_RESPONSE_JINGENERGY] = [](Body& b) {
    Value v = b.fields({{"now", I}, {"max", I}, {"cd", I}});  // the cap is not kept
    if (!b.complete()) return;
    auto& user = gameUser();
    user.setEnergy(v["now"]);
    user.setEnergyCD(v["cd"]);
    user.setEnergySystemTime();
    refreshFigures();
  };
  t[SERVER_RESPONSE_SKILLDOT] = [](Body& b) {
    // The countdown is not kept.
    Value v = b.fields({{"now", I}, {"max", I}, {"bought", S}, {"cd", I}, {"allowed", S}});
    if (!b.complete()) return;
    auto& user = gameUser();
    user.setSkillPointNow(v["now"]);
    user.setMaxSkillPoint(v["max"]);
    user.setSkillPointBuyCount(v["bought"]);
    user.setMaxSkillPointBuyCount(v["allowed"]);
    raise(CUSTOM_EVENT::REFRESH_SKILLPOINT);
  };
  t[SERVER_RESPONSE_TASKAVA] = act([] {
    gameUser().setTaskGettinState(1);
    redPoint(RedPointName::task, true);
  });
  // The body is an overall flag, a count and that many single flags.
  t[SERVER_RESPONSE_ACTIVITYCANGET] = [](Body& b) {
    int any = b.chr();
    int n = b.chr();
    Value flags = Value::array();
    for (int i = 0; i < n && b.readable(); ++i) flags.push_back(b.chr());
    if (!b.complete()) return;
    auto& user = gameUser();
    user.setActivityStatus(flags);
    user.setLoginRewardState(any);
    redPoint(RedPointName::activity, any == 1);
    // The rank reward is the seventh flag. After complete() the array holds exactly n entries when
    // n is positive, so n >= 7 keeps flags[6] in range: with n = 6 the point is hidden without
    // reading it.
    redPoint(RedPointName::rankReward, n >= 7 && flags[6] == 1);
  };
  // The free draw for tools and the one for heroes below keep separate states but light the same
  // red point.
  t[SERVER_RESPONSE_CANCHOUKA_TOOLS] = act([] {
    gameUser().setFreeChouTools(1);
    redPoint(RedPointName::chouka, true);
  });
  t[SERVER_RESPONSE_CANCHOUKA_HERO] = act([] {
    gameUser().setFreeChouHero(1);
    redPoint(RedPointName::chouka, true);
  });
  t[SERVER_RESPONSE_VIPREWARD] = act([] {
    gameUser().field("_vipRewardStatu") = 1;
    redPoint(RedPointName::vip, true);
  });
  t[SERVER_RESPONSE_VIPOUTOFPOWER] = [](Body& b) {
    // The level before is not kept.
    Value v = b.fields({{"before", C}, {"now", C}, {"gold", S}, {"jade", S}});
    if (!b.complete()) return;
    auto& user = gameUser();
    user.setVip(v["now"]);
    user.setGoldSurplusExchangeCount(v["gold"]);
    user.setFeicuiSurplusExchangeCount(v["jade"]);
    refreshFigures();
  };
  t[SERVER_RESPONSE_SEVENDAYREDPOINT] = act([] { gameUser().setSevenDayRedPoint(1); });
  t[SERVER_RESPONSE_PPRECHARGEOVER] = act([] {
    // The payment hook runs before the event, and the event is raised even if the hook is unset.
    auto& hooks = MsgCenter::record().hooks();
    if (hooks.doPayFinish) hooks.doPayFinish();
    raise(CUSTOM_EVENT::REFRESH_PAY_FINISH);
  });
  t[SERVER_RESPONSE_NEWCHATMSG] = [](Body& b) {
    // The only message with defaults for missing fields.
    std::string name = b.str();
    // Once the name overruns, the id read after it overruns too, so an empty body gives "" and 1.
    // If only the id is missing, the name is kept and the id becomes 1.
    if (!b.readable()) name.clear();
    auto id = b.i32();
    if (!b.readable()) id = 1;
    gameUser().setZhongjiangInfo(Value{{"charName", name}, {"id", id}});
    raise(CUSTOM_EVENT::REFRESH_GONGXIFACAI);
  };
}

void addSocial(std::unordered_map<int, Handler>& t) {
  using namespace MSGID;
  t[SERVER_RESPONSE_CHAT] = [](Body& b) {
    Value line = chatLine(b);
    if (!b.complete()) return;
    int type = line["chatType"].get<int>();
    // Private chat goes to the friend data and every other type to the chat room, which files the
    // line by its type.
    if (type == ChatDatas::__chatType::TYPE_PRIVATE_CHAT) {
      FriendPublic::getInstance().addTalkMsg(line);
    } else {
      ChatDatas::getInstance().insertMsg(type, false, line);
    }
  };
  t[SERVER_RESPONSE_FRIEND_GETREQUEST] = [](Body& b) {
    // level comes as a Short here but as an Int in the flower and fight messages, so these field
    // lists cannot be swapped.
    friendNews(b, FriendMsgType::ADD_FRIEND, personWith({{"templateId", 1}}),
               {{"charId", I}, {"charName", T}, {"level", S}, {"templateId", I}, {"campId", I}});
  };
  t[SERVER_RESPONSE_FRIEND_DOREQUEST] = [](Body& b) {
    Value f = b.fields({{"charId", I},
                        {"charName", T},
                        {"level", S},
                        {"templateId", I},
                        {"campId", I},
                        {"onLine", F},
                        {"flower", I},
                        {"duan", I},
                        {"power", I},
                        {"lastLogout", D}});
    // Unlike the request above, which only adds a news entry, this record goes into the friend
    // data itself.
    if (b.complete()) FriendPublic::getInstance().addData(f);
  };
  // Builds a handler for messages whose body is one id; `apply` is moved into it and does not run
  // when the id is incomplete.
  auto byId = [](std::function<void(std::int64_t)> apply) -> Handler {
    return [apply = std::move(apply)](Body& b) {
      auto id = b.i32();
      if (b.complete()) apply(id);
    };
  };
  t[SERVER_RESPONSE_FRIEND_ONLINE] =
      byId([](std::int64_t id) { FriendPublic::getInstance().freshFriendOnline(id, true); });
  t[SERVER_RESPONSE_FRIEND_OFFLINE] =
      byId([](std::int64_t id) { FriendPublic::getInstance().freshFriendOnline(id, false); });
  t[SERVER_RESPONSE_FRIEND_DELETE] =
      byId([](std::int64_t id) { FriendPublic::getInstance().removeDataById(id); });
  t[SERVER_RESPONSE_MCCMEMBERQUIT] =
      byId([](std::int64_t id) { raise(CUSTOM_EVENT::SOMEONEHASLEFT, Value(id)); });
  t[SERVER_RESPONSE_FRIEND_SEND] = [](Body& b) {
    friendNews(b, FriendMsgType::SEND_FLOWER, personWith({{"campId", 1}, {"count", 0}}),
               {{"charId", I}, {"charName", T}, {"campId", I}, {"level", I}, {"count", I}});
  };
  t[SERVER_RESPONSE_FRIEND_FIGHT] = [](Body& b) { fightNotice(b, FriendMsgType::FIGHT_FRIEND); };
  t[SERVER_RESPONSE_ESCORTTIPS] = [](Body& b) { fightNotice(b, FriendMsgType::ESCORT_FIGHT); };
  t[SERVER_RESPONSE_MCCINVITEFRIEND] = [](Body& b) {
    friendNews(b, FriendMsgType::MULTIPLE_INVITE, personWith({{"templateId", 1}}),
               {{"charName", T}, {"teamId", I}, {"stageId", S}});
  };
  t[SERVER_RESPONSE_CASTELLANFIGHT] = [](Body& b) {
    // Has its own defaults instead of personWith, so the entry carries no charId at all.
    friendNews(b, FriendMsgType::CASTELLANFIGHT, Value{{"charName", ""}, {"level", 1}},
               {{"charName", T}, {"level", S}, {"cityName", T}});
  };
}

void addCityAndBattles(std::unordered_map<int, Handler>& t) {
  using namespace MSGID;
  t[SERVER_RESPONSE_BUILDINGS] = [](Body& b) {
    Value r = b.fields({{"buildId", I},
                        {"level", I},
                        {"gold", I},
                        {"feicui", I},
                        {"upEndTime", I},
                        {"addSpeedEndTime", I}});
    if (b.complete()) UserDataMgr::getInstance().updateCityBuild(r);
  };
  t[SERVER_RESPONSE_GUILDCHANGE] = [](Body& b) {
    Value v = b.fields({{"id", S}, {"name", T}, {"role", B}, {"tiliMax", I}});
    if (!b.complete()) return;
    auto& user = gameUser();
    user.setGuildId(v["id"]);
    user.setGuildName(v["name"]);
    user.setGuildRole(v["role"]);
    // The guild message brings a new energy maximum as well, which is why the figures are
    // refreshed along with the guild.
    user.setTiliMax(v["tiliMax"]);
    raise(CUSTOM_EVENT::REFRESH_GUILDINFO);
    refreshFigures();
  };
  t[SERVER_RESPONSE_WORLDBOSSOVER] = [](Body& b) {
    Value r = b.fields({{"charid", I}, {"campid", C}, {"name", T}, {"rank", I}});
    if (!b.complete()) return;
    // The flag and the record are stored before the event, so a listener can read both from the
    // user data.
    gameUser().field("_worldBossOver") = 1;
    gameUser().field("_worldBossOver_data") = r;
    raise(CUSTOM_EVENT::WORLDBOSS_KILL);
  };
  t[SERVER_RESPONSE_CAMPTIPS] = [](Body& b) {
    int minutes = b.shrt();
    // A notice with 15 minutes left is shown; one with 5 is ignored and leaves the camp war state
    // alone.
    if (!b.complete() || minutes < 10) return;
    CampDatas::getInstance()._isCampWarStart = 0;
    raise(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, Value("camp"));
  };
  t[SERVER_RESPONSE_WORLDBOSSHURT] = relay(CUSTOM_EVENT::WORLDBOSS_HURT, {{"hurt", I}});
  t[SERVER_RESPONSE_CAMPRESULT] = [](Body& b) {
    Value v = b.fields({{"result", C},
                        {"name1", T},
                        {"kills1", S},
                        {"name2", T},
                        {"kills2", S},
                        {"selfRank", S},
                        {"selfnum", S}});
    if (!b.complete()) return;
    CampDatas::getInstance().setCampWarLatestResult(v["result"]);
    // The flat body is regrouped: the two names and kill counts become a list of pairs, [[name1,
    // kills1], [name2, kills2]].
    raise(CUSTOM_EVENT::SHOW_CAMPWARRESULT_DIALOG,
          Value{{"result", v["result"]},
                {"strong", Value::array({Value::array({v["name1"], v["kills1"]}),
                                         Value::array({v["name2"], v["kills2"]})})},
                {"selfRank", v["selfRank"]},
                {"selfnum", v["selfnum"]}});
  };
  // Reads both values first, so limitBattle is not run with a state of 0 that merely came from a
  // short body.
  t[SERVER_RESPONSE_TIMEBATTLEOPEN] = [](Body& b) {
    int kind = b.chr();
    int state = b.chr();
    if (b.complete()) limitBattle(kind, state);
  };
}

void addDraftAndTeamCopy(std::unordered_map<int, Handler>& t) {
  using namespace MSGID;
  t[SERVER_RESPONSE_MATCHING] = relay(CUSTOM_EVENT::MATCHINGRIVAL, {{"charId", I},
                                                                    {"name", T},
                                                                    {"level", S},
                                                                    {"templateId", I},
                                                                    {"campId", I},
                                                                    {"first", B},
                                                                    {"time", B}});
  t[SERVER_RESPONSE_RIVALTEAM] = [](Body& b) {
    // Must be read before the list, because it precedes the list in the body.
    auto charId = b.i32();
    Value list = countedList(b, {{"heroID", I}, {"level", S}, {"star", C}, {"advance", C}});
    if (!b.complete()) return;
    raise(CUSTOM_EVENT::REFRESH_RIVAL_TEAM, Value{{"charId", charId}, {"list", list}});
  };
  t[SERVER_RESPONSE_KICKOUTARENA] = [](Body& b) {
    // The read moves the position past the id; without it the seconds would be taken from the id's
    // bytes.
    b.i32();  // an id the client does not use
    int seconds = b.byte();
    if (!b.complete()) return;
    raise(CUSTOM_EVENT::KICK_OUT_ARENA);
    raise(CUSTOM_EVENT::REFRESH_LEFT_TIME, Value(seconds));
  };
  t[SERVER_RESPONSE_ARENASTARTRESULT] = act([] { raise(CUSTOM_EVENT::ENTER_RIVAL); });
  // Raises the event of 5035 without REFRESH_LEFT_TIME, since its body carries no seconds.
  t[SERVER_RESPONSE_ARENAQUITRESULT] = act([] { raise(CUSTOM_EVENT::KICK_OUT_ARENA); });
  t[SERVER_RESPONSE_ARENANOFIGHTER] = act([] { toast(std::string(LANGUAGE_TIPS_WORDS256)); });

  t[SERVER_RESPONSE_MCCREATETEAMSU] =
      relay(CUSTOM_EVENT::GO_MULTICOPY_PREPARE_LAYER, {{"heroId", I}, {"star", I}});
  t[SERVER_RESPONSE_MCCAPTAINCHANGED] =
      relay(CUSTOM_EVENT::SWITCHCMULTICAPTAIN, {{"preCaptain", I}, {"nowCaptain", I}});
  t[SERVER_RESPONSE_MCCNEWMEMBEJOIN] = [](Body& b) {
    // The false stays in the record because the body has no such field; with it the listener can
    // tell this name-only member from the one with hero data built under 5047.
    Value v{{"hasPortrait", false}};
    b.fields(v, {{"roleID", I}, {"playerName", T}});
    if (b.complete()) raise(CUSTOM_EVENT::ADDNEWMEMBERTOTEAM, v);
  };
  t[SERVER_RESPONSE_MCCEXCHANGEROLE] = [](Body& b) {
    Value v{{"hasPortrait", true}};
    b.fields(v, {{"roleID", I}, {"heroID", I}, {"fightVIM", I}, {"star", I}});
    if (b.complete()) raise(CUSTOM_EVENT::ADDNEWMEMBERTOTEAM, v);
  };
  t[SERVER_RESPONSE_MCCPREEMEMBERS] = [](Body& b) {
    auto configId = b.i32();
    // isCaptain becomes true or false, while didPrepare stays the number that was sent.
    Value members = countedList(b, {{"roleID", I},
                                    {"name", T},
                                    {"isCaptain", F},
                                    {"heroID", I},
                                    {"fightVim", I},
                                    {"star", I},
                                    {"didPrepare", C}});
    if (!b.complete()) return;
    // The stored team is updated before the event opens the prepare screen. Both get the same
    // members, but under different keys: teams with configID here, preTeam with id in the event.
    MultiCopyDatas::getInstance().onMembers(configId,
                                            Value{{"configID", configId}, {"teams", members}});
    raise(CUSTOM_EVENT::GO_MULTICOPY_PREPARE_FROMTEAMLIST,
          Value{{"preTeam", members}, {"id", configId}});
  };
  t[SERVER_RESPONSE_MCCTALK] =
      relay(CUSTOM_EVENT::DISPLAY_PLAYER_SPEEK, {{"roleID", I}, {"wordIndex", C}});
  t[SERVER_RESPONSE_MCCREADY] =
      relay(CUSTOM_EVENT::REFRESHPREPARESTATUS, {{"roleID", I}, {"prepare", F}});
  // Has no body, so unlike the ready message above it tells nothing about single members.
  t[SERVER_RESPONSE_MCCOPEN] = act([] { raise(CUSTOM_EVENT::BATTLECANGETIN); });
}

const std::unordered_map<int, Handler>& handlers() {
  // A local static is built once, on the first lookup, and is not changed afterwards. Each id is
  // set by one of the four functions; if two set the same id, the later call would win.
  static const std::unordered_map<int, Handler> table = [] {
    std::unordered_map<int, Handler> t;
    addSessionAndPlayerValues(t);
    addSocial(t);
    addCityAndBattles(t);
    addDraftAndTeamCopy(t);
    return t;
  }();
  return table;
}

}  // namespace

void MsgReceiver::onMsgRecive(int msgID, ByteArray& msg) {
  auto it = handlers().find(msgID);
  // An id without a handler is skipped silently, and its body is left unread.
  if (it == handlers().end()) return;
  Body body(msgID, msg);
  it->second(body);
}

// Tells only whether the id is in the table: 5009 gives false, while 5023 gives true although its
// handler does nothing.
bool MsgReceiver::isKnown(int msgID) {
  return handlers().count(msgID) > 0;
}
