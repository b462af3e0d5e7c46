// IllustrationLayer: the hero catalogue. A standard page that lists every hero of the
// `Introduction` table as a grid of cells, eight to a row, grouped by one of three sort modes
// chosen from a drop-down; a tap on a cell opens that hero's page over the catalogue. It shows
// the game's heroes, not the player's: nothing here reads player data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "src/layer/illustration_layer/IllustrationRecords.h"
#include "src/manager/BasePageLayer.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class VXDialog;
class VXPushButton;

class IllustrationLayer : public BasePageLayer {
 public:
  static constexpr const char* kModulePath = "src/layer/illustration_layer/IllustrationLayer";
  static constexpr int kColumns = 8;
  static constexpr engine::Size kListSize{1040, 420};
  static constexpr engine::Size kCellSize{120, 140};
  static constexpr float kRowHeight = 150;
  static constexpr float kTitleHeight = 50;
  static constexpr engine::Size kSortBarSize{200, 44};
  static constexpr float kEntryHeight = 50;
  static constexpr double kDropTime = 0.25;
  static constexpr double kScrollTopTime = 0.1;
  static constexpr double kOpenDelay = 0.01;
  static constexpr const char* kMiddlePanel = "res/illustration/middlebg.png";
  static constexpr const char* kHeroBg = "res/illustration/herobg.png";
  static constexpr float kPressedScale = 0.95f;
  // The images the page evicts from the texture cache when it is cleaned up.
  static const std::vector<std::string>& loadedImages();

  // The page in sort mode 1; the caller shows it (LayerManager::addLayout).
  static std::shared_ptr<IllustrationLayer> create();

  // Switches to the mode of drop-down entry `entry` (from 1) and lays the list out again.
  void clickTypeCallback(int entry);
  // Sorts for the current mode and lays the list out again, back at the top.
  void refreshUI();

  // What the page holds (tests and tools).
  int sortType() const { return _sortType; }
  int typeNum() const { return _typeNum; }
  int selectedId() const { return _selectedId; }
  const std::vector<IllustrationHero>& heroList() const { return _heroList; }
  const IllustrationGroups& heroData() const { return _heroData; }
  const std::vector<std::shared_ptr<engine::Node>>& heroIcons() const { return _heroIcon; }
  // The group titles shown, top to bottom.
  std::vector<std::string> groupTitles() const;
  engine::ScrollView* list() const { return _list.get(); }
  VXPushButton* sortBar() const { return _sortBar.get(); }
  const std::vector<std::shared_ptr<VXPushButton>>& dropEntries() const { return _entries; }
  // The mode drop-down entry `entry` (from 1) stands for while the current mode is `current`.
  static int modeOfEntry(int entry, int current) { return entry < current ? entry : entry + 1; }
  bool isDropOpen() const { return _dropOpen; }
  VXDialog* catcher() const { return _catcher.get(); }
  engine::Node* selectedMarker() const { return _selectedMarker.get(); }

 private:
  IllustrationLayer() = default;
  void initData();
  void initUI();
  void initSortBar(engine::Vec2 topLeft);
  std::shared_ptr<engine::Node> createCell(const IllustrationHero& hero);
  void sortData();
  void openHeroPage(int index);
  void select(int heroId);
  void openDrop();
  void closeDrop();
  void turnArrow(bool open);

  std::vector<IllustrationHero> _heroList;
  int _typeNum = 0;
  int _sortType = 1;
  IllustrationGroups _heroData;
  std::vector<std::shared_ptr<engine::Node>> _heroIcon;
  int _selectedId = 0;

  std::shared_ptr<engine::ScrollView> _list;
  std::vector<std::shared_ptr<engine::Node>> _titles;
  std::shared_ptr<engine::Node> _selectedMarker, _pressedMarker;
  std::shared_ptr<VXPushButton> _sortBar;
  std::shared_ptr<engine::Label> _sortCaption;
  std::vector<std::shared_ptr<engine::Sprite>> _arrows;  // normal and pressed
  std::shared_ptr<engine::Node> _dropBg;
  std::vector<std::shared_ptr<VXPushButton>> _entries;
  std::vector<std::shared_ptr<engine::Node>> _separators;
  std::shared_ptr<VXDialog> _catcher;
  bool _dropOpen = false;
};
