// The team saving of the general line-up screen: the attack line-ups in the local store, and the
// defence team of the screen's team-setting type sent to the game server.
#include <string>

#include "engine/platform/Json.h"
#include "src/EventName.h"
#include "src/db/DBUserTeamData.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/macro/Toast.h"
#include "src/network/http/ClientHttp.h"
#include "src/utils/JsonWriter.h"
#include "src/vx/EventBus.h"

namespace lineupLaunch {
namespace {

namespace json = engine::json;
// A fixed-size record has keys heroid1 to heroid5; shorter line-ups are padded with 0, and figures
// past the fifth are dropped.
constexpr std::size_t kTeamPlaces = 5;

// Places without a hero (id 0 or below) are skipped and the rest close up, so ids 12, 0, 7 become
// [12, 7]. An empty array therefore means the team has no hero at all, which emptiedTeam relies
// on.
Value teamHeroIds(const LineupTeam& team) {
  Value ids = Value::array();
  for (const auto& h : team.heroes) {
    if (h.heroid > 0) ids.push_back(h.heroid);
  }
  return ids;
}

// Ids come out in figure order, cut at `limit`. Aid figures are included here, unlike in
// stageTeamRecord.
Value figureIds(const SelectHeroNewLayer& s, std::size_t limit) {
  Value ids = Value::array();
  for (std::size_t i = 0; i < s._Spine_List.size() && i < limit; ++i) {
    ids.push_back(s._Spine_List[i].heroid);
  }
  return ids;
}

// The teams as the team-setting pages read them.
Value teamsJson(const std::vector<LineupTeam>& teams) {
  Value out = Value::array();
  for (const auto& t : teams) {
    Value heros = Value::array();
    for (const auto& h : t.heroes) {
      heros.push_back(Value{{"heroid", h.heroid},
                            {"star", h.star},
                            {"level", h.level},
                            {"advance", h.advance},
                            {"power", h.power},
                            {"attackrange", h.attackrange}});
    }
    out.push_back(Value{{"heros", heros}, {"items", t.items}});
  }
  return out;
}

// A null, number or string counts as holding nothing; the type test comes first so that only
// containers are asked whether they are empty.
bool holdsAnything(const Value& team) {
  return (team.is_array() || team.is_object()) && !team.empty();
}

using Accepted = std::function<void(SelectHeroNewLayer&, const HttpResponse&)>;

// One defence request: an accepted reply (result 0) runs `accepted`; a refused one toasts its
// message (and `toastEvery` toasts every reply's message first); a transport failure toasts
// the network notice. A refused or failed save leaves the screen as it was.
void sendDefence(SelectHeroNewLayer& s, std::string endpoint, Value params, Accepted accepted,
                 bool toastEvery = false) {
  // shared_from_this needs the screen to be owned by a shared_ptr already. The reply callback
  // captures only the weak pointer, so the callback itself does not keep the screen alive.
  auto screen = std::static_pointer_cast<SelectHeroNewLayer>(s.shared_from_this());
  std::weak_ptr<SelectHeroNewLayer> weak = screen;
  HttpRequest request;
  request.modules = std::move(endpoint);
  request.params = std::move(params);
  request.loadingType = HTTP_LOADING_TYPE::CIRCLE;
  request.loadingParent = screen;
  request.targetNeedsToRetain = screen;
  request.successCallback = [weak, accepted = std::move(accepted),
                             toastEvery](const HttpResponse& reply) {
    bool ok = isResultOk(reply);
    // A refused reply ends here after its one toast, so the `toastEvery` message below appears for
    // accepted replies only.
    if (!ok) return VXTOAST(refusalText(reply));
    if (toastEvery) VXTOAST(json::getString(reply, "msg"));
    // The locked pointer holds the screen until `accepted` returns, which lets that step call
    // selfDestroy and still use its reference afterwards. If the screen is already gone, the step
    // is skipped.
    if (auto s = weak.lock()) accepted(*s, reply);
  };
  request.failedCallback = [] { VXTOAST(LANGUAGE_TIPS_WEBERROR); };
  ClientHttp::requestAsyncInGameWithParams(std::move(request));
}

}  // namespace

// Built from the figures, not from _PVP_Teams. An aid figure, known by its object `_data`, is
// stored as 0 in its own place: figures 12, aid 900, 7 give heroid1=12, heroid2=0, heroid3=7, and
// 0 for the last two.
Value stageTeamRecord(const SelectHeroNewLayer& s) {
  Value record = Value::object();
  for (std::size_t k = 0; k < kTeamPlaces; ++k) {
    long long id = 0;
    if (k < s._Spine_List.size() && !s._Spine_List[k]._data.is_object()) {
      id = s._Spine_List[k].heroid;
    }
    record["heroid" + std::to_string(k + 1)] = id;
  }
  record["teamid"] = 1;
  return record;
}

// Makes one record per team, empty teams included, numbered from 1 by position. Unlike
// teamHeroIds, the heroes keep their places, and missing ones are written as 0.
Value attackTeamRecords(const SelectHeroNewLayer& s) {
  Value list = Value::array();
  for (std::size_t n = 0; n < s._PVP_Teams.size(); ++n) {
    const auto& team = s._PVP_Teams[n];
    Value record = Value::object();
    if (team.items.is_array()) {
      for (std::size_t i = 0; i < team.items.size(); ++i) {
        record["itemid" + std::to_string(i + 1)] = json::getInt(team.items[i], "itemid");
      }
    }
    for (std::size_t k = 0; k < kTeamPlaces; ++k) {
      record["heroid" + std::to_string(k + 1)] =
          k < team.heroes.size() ? team.heroes[k].heroid : 0;
    }
    record["teamid"] = static_cast<int>(n + 1);
    list.push_back(std::move(record));
  }
  return list;
}

std::string idListText(const SelectHeroNewLayer& s) {
  return JsonWriter::encode(figureIds(s, s._Spine_List.size()));
}

// A team without heroes still gets an entry with empty petIds, so teamId keeps matching the
// position in _PVP_Teams.
std::string teamListText(const SelectHeroNewLayer& s) {
  Value list = Value::array();
  for (std::size_t n = 0; n < s._PVP_Teams.size(); ++n) {
    list.push_back(
        Value{{"teamId", static_cast<int>(n + 1)}, {"petIds", teamHeroIds(s._PVP_Teams[n])}});
  }
  return JsonWriter::encode(list);
}

// Cities are paired with teams by index: the n-th element of _user_data supplies the cityId of the
// n-th team. A team with no matching element is sent with city 0.
std::string campTeamJson(const SelectHeroNewLayer& s) {
  Value list = Value::array();
  for (std::size_t n = 0; n < s._PVP_Teams.size(); ++n) {
    Value city = 0;
    if (s._user_data.is_array() && n < s._user_data.size()) {
      city = json::getInt(s._user_data[n], "cityId");
    }
    list.push_back(Value{{"teamId", static_cast<int>(n + 1)},
                         {"cityId", city},
                         {"petIds", teamHeroIds(s._PVP_Teams[n])}});
  }
  return JsonWriter::encode(list);
}

std::string guildWarList(const SelectHeroNewLayer& s) {
  return JsonWriter::encode(figureIds(s, kTeamPlaces));
}

// Returns the number, from 1, of the first team that has heroes in _tmp_user_data but none now, or
// 0 if there is none. With stored teams filled, filled, empty and only the first still manned, the
// result is 2; the third is passed over because it held nothing before.
int emptiedTeam(const SelectHeroNewLayer& s) {
  if (!s._tmp_user_data.is_array()) return 0;
  for (std::size_t n = 0; n < s._tmp_user_data.size(); ++n) {
    if (!holdsAnything(json::member(s._tmp_user_data[n], "team"))) continue;
    if (n >= s._PVP_Teams.size() || teamHeroIds(s._PVP_Teams[n]).empty()) {
      return static_cast<int>(n + 1);
    }
  }
  return 0;
}

// Stage types store the single figure line-up, attack types store every team; for other types this
// does nothing.
void SaveAttackTeamInfo(SelectHeroNewLayer& s) {
  BattleType t = s._battle_type;
  if (lineup::isStageType(t)) {
    DBUserTeamData::UpdatePVETeamData(stageTeamRecord(s));
    return;
  }
  // The vein fights keep no attack line-up.
  bool vein = t == BattleType::ZHENQI_FIGHT_ROB || t == BattleType::ZHENQI_FIGHT_OCCUPY;
  if (lineup::isAttackType(t) && !vein) DBUserTeamData::UpdatePVPTeamData(attackTeamRecords(s));
}

// The saves sent through sendDefence are asynchronous: the screen closes only in the accepted
// step, so the player can correct the team and try again after a refusal.
void SavaDefenceTeamInfo(SelectHeroNewLayer& s) {
  auto leave = [](SelectHeroNewLayer& screen, const HttpResponse& reply) {
    // The end callback is optional and runs before selfDestroy, while the screen is still in
    // place.
    if (screen._endCallBack) screen._endCallBack(reply);
    screen.selfDestroy();
  };
  switch (s._battle_type) {
    case BattleType::PVP_DART_DEFENCE:
      sendDefence(s, "setDartTeam?", Value{{"petIds", idListText(s)}, {"dartType", s._dartType}},
                  leave);
      return;
    case BattleType::ZHENQI_DEFENCE:
      // `_dartType` serves two types: here it is sent as ectypeId, in the escort save above as
      // dartType.
      sendDefence(s, "setVeinsResourcePointTeam?",
                  Value{{"team", idListText(s)}, {"ectypeId", s._dartType}}, leave);
      return;
    case BattleType::PVP_DEFENCE:
    case BattleType::PVP_LADDER_DEFENCE: {
      // Checked before anything is sent: a team that has lost all its heroes is named in a toast
      // and the screen stays open.
      if (int n = emptiedTeam(s)) {
        VXTOAST(LANGUAGE_FORMAT_TIPS34(n));
        return;
      }
      // The kind picks the endpoint and is also passed on as `_type` in the refresh event, so
      // listeners can tell the two team sets apart.
      int kind = s._battle_type == BattleType::PVP_DEFENCE ? 1 : 2;
      sendDefence(s, kind == 1 ? "setTeam?" : "setOrderTeam?", Value{{"teams", teamListText(s)}},
                  [kind](SelectHeroNewLayer& screen, const HttpResponse&) {
                    // The event data is copied out of the screen before selfDestroy; the events go
                    // out after it.
                    Value data{{"data", teamsJson(screen._PVP_Teams)}, {"_type", kind}};
                    screen.selfDestroy();
                    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TEAM_SETTING_LAYER, data);
                    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_PVP_TEAMINFO);
                  });
      return;
    }
    case BattleType::CAMP_DEFENCE:
      sendDefence(s, "setCampGroup?", Value{{"teams", campTeamJson(s)}},
                  [](SelectHeroNewLayer& screen, const HttpResponse&) {
                    screen.selfDestroy();
                    vx::dispatchEvent(EVENT_NAME_REFRESH_CAMPTEAMADJUSTED);
                  },
                  true);
      return;
    case BattleType::GUILDWAR_TEAM: {
      // This save uses its own request call instead of sendDefence, so the toast and the closing
      // are handled in this callback, and _endCallBack is not run.
      auto screen = std::static_pointer_cast<SelectHeroNewLayer>(s.shared_from_this());
      std::weak_ptr<SelectHeroNewLayer> weak = screen;
      ClientHttp::httpGuildSetDefenceGroup(
          screen,
          [weak](const HttpResponse& reply) {
            VXTOAST(refusalText(reply));
            if (auto s = weak.lock()) s->selfDestroy();
          },
          Value{{"list", guildWarList(s)}});
      return;
    }
    case BattleType::MULTICOPY_DEFENCE: {
      // No request is sent for this type: the first figure's id, or -1 when nobody is picked, goes
      // to the listeners of both events, and the screen closes at once.
      long long heroId = s._Spine_List.empty() ? -1 : s._Spine_List.front().heroid;
      Value data{{"heroId", heroId}};
      vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MULTICOPY_AFTERCHOOSE, data);
      vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MULTICOPY_PREPAREHERO, data);
      s.selfDestroy();
      return;
    }
    // Types without a defence save leave the screen open and untouched.
    default:
      return;
  }
}

}  // namespace lineupLaunch
