// SelectHeroNewLayer: the general line-up screen of the stage, attack and team-setting battles.
// The player picks heroes from the list at the bottom; each picked hero stands as a figure on one
// of five stand points, ordered by attack range (equal ranges by the lower hero id); the fight
// value adds up their power; the start button launches the battle or saves the team. The screen
// is the content of a module pushed for it: leaving pops that module.
//
// The launch and the team saving are not the screen's: its buttons hand over through
// `actions()`, which they fill. The figure list `_Spine_List` is the order the line-up is saved
// and sent in.
#pragma once

#include <functional>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/platform/JsonValue.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/selHeroLayer/LineupRecords.h"
#include "src/manager/BackKey.h"

class HeroNode;
class VXPushButton;
class VXTouchSpine;
namespace engine {
class Label;
class Sprite;
class SkeletonAnimation;
}  // namespace engine

class SelectHeroNewLayer : public VXDialog {
 public:
  // The back key leaves as the back button does.
  bool onBackKey() override {
    onBack();
    return true;
  }
  using Value = engine::json::Value;

  static constexpr const char* kModulePath = "src/layer/selHeroLayer/SelectHeroNewLayer";
  static constexpr double kAutoStartSeconds = 45;
  static constexpr double kAutoStartTick = 0.1;
  static constexpr int kTeamSize = 5;
  static constexpr int kSelectedCap = 15;
  static constexpr int kCampTeams = 3;
  static constexpr int kMinCells = 7;
  static constexpr float kBarHeight = 110;
  static constexpr float kListBand = 763;
  static constexpr const char* kConditionBoard = "res/imgSelHero/target_back.png";
  static constexpr const char* kConditionCell = "res/imgSelHero/taget_cell.png";
  static constexpr engine::Color3B kConditionMet{30, 255, 56};
  static constexpr engine::Color3B kConditionUnmet{255, 255, 255};

  // What the buttons hand over: the attack team store before a start or a leave, the defence
  // team save, and the battle start (the stage id, or null from the automatic start).
  struct Actions {
    std::function<void(SelectHeroNewLayer&)> SaveAttackTeamInfo;
    std::function<void(SelectHeroNewLayer&)> SavaDefenceTeamInfo;
    std::function<void(SelectHeroNewLayer&, const Value& stageId)> BattleClickCallback;
  };
  static Actions& actions();
  static void reset();

  // battle_type (PVE when absent), instancingid, param, source_type (present: team setting),
  // teamIndex (1 when absent), cityId.
  static std::shared_ptr<SelectHeroNewLayer> create(std::optional<BattleType> battleType,
                                                    const Value& instancingid, const Value& param,
                                                    std::optional<Value> sourceType = {},
                                                    std::optional<int> teamIndex = {},
                                                    const Value& cityId = nullptr);
  // The stage types: rewardData is the stage's battle data (`helps`' first element: its aid
  // heroes).
  static std::shared_ptr<SelectHeroNewLayer> createForPve(std::optional<BattleType> battleType,
                                                          const Value& instancingid,
                                                          const Value& rewardData);
  // One record; its keys apply in a fixed order, a later one overriding an earlier one.
  static std::shared_ptr<SelectHeroNewLayer> createWithParams(const Value& params);
  // The screen the registry builds from a record: {battle_type, instancingid, rewardData} for
  // the stage types, the record of createWithParams for every other type.
  static std::shared_ptr<SelectHeroNewLayer> createFromRecord(const Value& record);
  // Pushes the screen as a module of its own.
  static void show(const std::shared_ptr<SelectHeroNewLayer>& screen);
  ~SelectHeroNewLayer() override;

  // --- Entry state ---
  BattleType _battle_type = BattleType::PVE;
  Value _instancingid;
  Value _user_data = Value::array();
  Value m_tmpRivalData;  // the rival record, when it has `teams`
  Value _tmp_user_data;
  Value _cityId, _cityName;
  Value perGuildData;
  Value _reward_item;
  Value _helps;  // list of aid hero records, or null
  int _target_teamIndex = 0;  // 0: none given
  int _selfHeroLimitStar = 0;
  int _dartType = 1;
  Value _conditionTable = Value::array();
  Value _teamTable = Value::array();
  long long _multiId = -1;
  int _multiQuiltyNum = 0;
  Value _camp_pvp_def_data;
  // Called with the server's reply after an accepted escort or vein defence save.
  std::function<void(const Value& reply)> _endCallBack;
  void setCampBattleEnemyData(const Value& enemy) { _camp_enemy_data = enemy; }
  // The camp enemy record, or an empty record.
  Value getCampBattleEnemyData() const;

  // --- Filled by the data module ---
  std::vector<LineupHero> _totalHeroData;
  std::vector<PresetFigure> _heroIdCacheTb;
  std::array<engine::Vec2, 5> _getPreviewItemPos{};
  std::vector<LineupTeam> _PVP_Teams;
  std::vector<LineupHero> m_heroItem;
  double _total_power = 0;
  int _hero_num_limit = 0;
  int _current_Team_num = 0;

  // --- While the screen lives ---
  struct Figure {
    long long heroid = 0;
    std::shared_ptr<VXTouchSpine> node;
    double attackrange = 0;
    Value _data;  // the aid hero record of an aid figure
  };
  std::vector<Figure> _Spine_List;
  bool _challengeActionPause = false;
  std::map<long long, int> _effSoundTb;
  std::string _bg_imgpath;
  // Every hero portrait the list has built, in build order (the tutorial points at the second).
  std::vector<std::weak_ptr<engine::Node>> _canSelectedHeros;

  // A hero of the current team; team n counted from 1.
  LineupTeam* currentTeam();
  bool _bHerosOnMartix() const { return !_Spine_List.empty(); }
  bool _bTheItemIsSelect(const LineupHero& entry) const;
  // The highest-numbered team holding the hero, 0 for none.
  int CheckTargetTeamId(long long heroId) const;
  // The own-hero limit of the type.
  int heroLimit() const;
  bool chencIsInDefenceListWhenCampPVP(long long heroId) const;
  // The fight value shown.
  double fightValue() const { return _fightValue; }

  // Blocks every touch for 0.01 s.
  void addShieldLayout();
  // Makes a later-joining aid hero join the line-up; nothing for another id.
  void showOneHelp(long long heroId);
  // Registers the screen's tutorial steps (the start button at 11:6, a story at 20:7), shows the
  // step due and the first-chapter pointer (the second portrait, then the start button).
  void addGuide();
  // Leaves: without `intoBattle` the module is popped; with it the screen is only removed.
  void selfDestroy(bool intoBattle = false);

  // --- Nodes other parts of the game and the tests read ---
  VXPushButton* startButton() const { return _start_battle_btn.get(); }
  engine::Node* fightEffect() const { return _battle_effect.get(); }
  engine::Node* fightValueIcon() const { return _battle_power_label.get(); }
  engine::Label* fightValueLabel() const { return m_labTotalCombatData.get(); }
  vx::VXTableView* tableView() const { return m_tableView.get(); }
  engine::Node* enemyBar() const { return _enemy_team_bg.get(); }
  engine::Label* conditionLabel(int condition) const;
  engine::Label* cityLine() const { return _defence_city_label.get(); }

 protected:
  SelectHeroNewLayer() = default;

 private:
  void init();
  void initStartBtn();
  void createMemberBar();
  void addHeroHeads();
  // The automatic start's fill: unselected entries a tap would take, up to a full team.
  void fillForAutoStart();
  bool tapWouldRefuse(const LineupHero& entry) const;
  void addTeamButtons();
  void addEscortConditions();
  void loadPresetFigures();
  void addAutoGo();
  void onStart();
  void runStartAction();
  void showTipDialog(std::function<void()> callback);
  void onBack();
  void cleanTexture();

  // The hero list.
  std::shared_ptr<vx::VXTableView::Cell> tableCellAtIndex(vx::VXTableView& view, long idx);
  void onPortraitTap(long idx);
  void ItemClickCallback(long idx, bool refreshAll);
  void AddOrRemoveData(const LineupHero& entry, bool selected);
  void removeFromTeam(LineupTeam& team, long long heroId);
  void ChangeDataLocation(int fromTeam, long idx);
  void switchTeam(int team);
  void setSelectedOne(int team, bool selected);
  void refreshTeamMenberCount();
  void playSoundEffect(long long heroId, bool play);
  void reloadList();
  void updateCell(long idx);
  void setFightValue(double value);
  const LineupHero* listEntry(long long heroId) const;

  // The figures.
  struct SpineRequest {
    long long heroid = 0;
    bool remove = false;
    bool atOnce = false;
    long cellindex = -1;
    bool isInit = false;
    Value sData;
  };
  void RefreshSpine(const SpineRequest& request);
  std::shared_ptr<VXTouchSpine> _newSkeltonton(long long heroId, const Value& aid);
  void onFigureTap(long long heroId);
  void positionFigures(bool openingRow);
  void afterFigureChange();
  void enterWithSmoke(VXTouchSpine& figure);
  void RefreshEnemyTeamData(bool atOnce);
  void fillEnemyBar();
  void _freshDartBarInfo();

  Value _camp_enemy_data;
  double _fightValue = 0;
  int _target_cellIndex = 0;
  bool _loading = false;
  std::shared_ptr<VXPushButton> _start_battle_btn;
  std::shared_ptr<engine::Node> _battle_effect;
  std::shared_ptr<engine::Node> _battle_power_label;
  std::shared_ptr<engine::Label> m_labTotalCombatData;
  std::shared_ptr<vx::VXTableView> m_tableView;
  std::shared_ptr<engine::Node> _leftArrow, _rightArrow;
  std::shared_ptr<engine::Node> _enemy_team_bg;
  std::shared_ptr<engine::Label> _defence_city_label;
  std::map<int, std::shared_ptr<engine::Label>> _dartConditionStrings;
  std::vector<std::shared_ptr<VXPushButton>> _teamButtons;
  int _last_team_btn = 0;
  engine::Action* _challengeAction = nullptr;
  double _timeLeft = 0;
  std::shared_ptr<engine::Label> _countdownLabel;
};
