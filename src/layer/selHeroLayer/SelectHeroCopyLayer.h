// SelectHeroCopyLayer: the line-up screen of the solo copy battles (gold, jade, equipment, saint
// beast and bounty copies, the world boss and the guild boss). The player picks owned heroes from
// the list at the bottom; each picked hero stands as a figure on one of five stand points,
// ordered by attack range (equal ranges by the lower hero id); the start button saves the stage
// line-up and hands over to the copy launch through `actions()`. The screen is the content of a
// module pushed for it: leaving pops that module.
//
// At most five heroes join (five stand points, five saved places), fewer where the copy's row
// says so. In the saint beast copy every hero carries its HP from the copy's earlier fights:
// each carried hero still alive recovers once per visit, when the screen opens; a fallen hero
// (HP 0) can be neither picked nor preset; a hero not carried enters at full HP.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/selHeroLayer/LineupRecords.h"

class VXPushButton;
class VXTouchSpine;
namespace engine {
class Label;
}  // namespace engine

class SelectHeroCopyLayer : public VXDialog {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kModulePath = "src/layer/selHeroLayer/SelectHeroCopyLayer";
  static constexpr int kTeamSize = 5;
  static constexpr float kBarHeight = 110;
  static constexpr float kListBand = 763;
  static constexpr const char* kLandBackground = "res/background/bg_12.jpg";
  static constexpr const char* kSeaBackground = "res/background/bg_53.jpg";

  // The copy kinds this screen serves.
  static bool isCopyType(BattleType t);

  // What the start button hands over: the battle start with the copy id.
  struct Actions {
    std::function<void(SelectHeroCopyLayer&, const Value& copyId)> BattleClickCallback;
  };
  static Actions& actions();
  static void reset();

  // The copy kind and its id (none for the world boss).
  static std::shared_ptr<SelectHeroCopyLayer> create(BattleType battleType,
                                                     const Value& instancingid = nullptr);
  // {battle_type, instancingid, godBeast_data (saint beast copy only)}; null for a record whose
  // battle_type is no copy kind.
  static std::shared_ptr<SelectHeroCopyLayer> createWithParams(const Value& params);
  // Pushes the screen as a module of its own.
  static void show(const std::shared_ptr<SelectHeroCopyLayer>& screen);

  // --- Saint beast copy ---
  // One carried hero: HP, anger and full HP; `HaveInit` once it recovered in this visit.
  struct CarriedHp {
    double hp = 0;
    double sp = 0;
    double maxHp = 0;
    bool HaveInit = false;
  };
  // Keeps the opener's record {hps {players [{petId, hp, sp}], enemys [{petId, hp}]},
  // hprecover, refreshFunc} and builds the carried-HP map from it.
  void setCallbackFuncs_GODBEASE(const Value& record);
  // The record handed in, or an empty record.
  Value getCallbackFuncs_GODBEASE() const;

  // --- Entry state ---
  BattleType _battle_type = BattleType::GOLD_COPY_PVE;
  Value _instancingid;
  Value _godBeats_data;
  Value _godBeast_enemyInfo = Value::array();
  double _godBeast_coverHp = 0;
  std::map<long long, CarriedHp> _godBeast_selfInfo;

  // --- Filled at entry ---
  std::vector<LineupHero> _totalHeroData;  // the list: owned heroes, strongest first
  std::vector<long long> _heroIdCacheTb;   // the preset line-up: the saved stage line-up
  std::vector<LineupHero> m_heroItem;      // the selection, in the order of selection
  int _hero_num_limit = kTeamSize;
  double _total_power = 0;

  // --- While the screen lives ---
  struct Figure {
    long long heroid = 0;
    int star = 0;
    std::shared_ptr<VXTouchSpine> node;
    double attackrange = 0;
  };
  std::vector<Figure> _Spine_List;  // stage order: attack range, then hero id
  std::map<long long, int> _effSoundTb;

  // True while the line-up has a free place that a listed hero could take.
  bool haveCanOnTeam() const;
  // The hero must stay in the line-up.
  bool isForcedIdCan(long long heroId) const;
  // The hero may not join this copy.
  bool isForcedIdCannot(long long heroId) const;
  // A saint beast hero carried at HP 0.
  bool isFallen(long long heroId) const;
  bool _bTheItemIsSelect(const LineupHero& entry) const;
  // The stage's hero ids in stage order.
  std::vector<long long> stageHeroIds() const;
  double fightValue() const { return _fightValue; }

  // Blocks every touch for 0.01 s.
  void addShieldLayout();
  // Leaves: without `intoBattle` the module is popped; with it the screen is only removed.
  void selfDestroy(bool intoBattle = false);

  // --- Nodes the tests read ---
  VXPushButton* startButton() const { return _start_battle_btn.get(); }
  engine::Node* fightEffect() const { return _battle_effect.get(); }
  engine::Node* fightValueIcon() const { return _battle_power_icon.get(); }
  engine::Label* fightValueLabel() const { return m_labTotalCombatData.get(); }
  vx::VXTableView* tableView() const { return m_tableView.get(); }

 private:
  SelectHeroCopyLayer() = default;
  void init();
  void fillData();
  void applyCarriedHp();
  void initStartBtn();
  void initBar();
  void initTablview();
  void placePresets();
  void onStart();
  void startBattle();
  void onBack();
  void cleanTexture();

  std::shared_ptr<vx::VXTableView::Cell> tableCellAtIndex(vx::VXTableView& view, long idx);
  void ItemClickCallback(long idx);
  void AddOrRemoveData(const LineupHero& entry, bool selected);
  const LineupHero* listEntry(long long heroId) const;
  void setFightValue(double value);
  void playSoundEffect(long long heroId, bool play);

  struct SpineRequest {
    long long heroid = 0;
    bool remove = false;
    long cellindex = -1;
    bool isInit = false;
  };
  // False when a hero to place has no figure.
  bool RefreshSpine(const SpineRequest& request);
  std::shared_ptr<VXTouchSpine> _newSkeltonton(long long heroId, int star);
  void onFigureTap(long long heroId);
  void positionFigures(bool openingRow);
  void afterFigureChange();

  double _fightValue = 0;
  int _target_cellIndex = 0;
  bool _leaving = false;
  std::string _bg_imgpath;
  std::shared_ptr<VXPushButton> _start_battle_btn;
  std::shared_ptr<engine::Node> _battle_effect;
  std::shared_ptr<engine::Node> _battle_power_icon;
  std::shared_ptr<engine::Label> m_labTotalCombatData;
  std::shared_ptr<vx::VXTableView> m_tableView;
};
