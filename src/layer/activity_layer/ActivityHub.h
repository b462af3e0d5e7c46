// ActivityHub: the design the four activity hubs share. A full-screen page with a strip of tabs,
// one per open row of the hub's fixed list (sorted once, when the hub is made), and a content
// host showing the page of the current tab ("activityTabLayer"). Choosing a tab fetches its
// row's endpoint (when it has one) and builds the row's tab page, found through the module
// registry (ActivityTab.h), from the reply. The frame is built and the hub shown with its first
// page (the rank race: before its first fetch); a hub whose first page never comes is never
// shown, and the tap shield that covered its opening is lifted.
//
// Highlight and red points: the current tab's button is highlighted and shows no red point; any
// other tab shows one while its claim flag is 1, re-evaluated when its cell is (re)made, when it
// loses the highlight and (daily welfare) on REFRESH_ACTIVITIESTAB_REDPOINT. A tap on a tab
// highlights it, drops its red point and fetches it again, also when it is the current one.
// Replies build the row they were fetched for, in the order they arrive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "src/layer/activity_layer/ActivityHubRecords.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/manager/BasePageLayer.h"

class VXPushButton;
namespace vx {
class VXTableView;
}

class ActivityHub : public BasePageLayer {
 public:
  static constexpr const char* kTabPageName = "activityTabLayer";
  static constexpr const char* kRedPointName = "redPoint";
  static constexpr const char* kRedPointImage = "res/common/heroList_redPoint.png";
  static constexpr const char* kStripName = "activityTabStrip";

  // What a hub's strip shows on a tab.
  enum class TabFace { Title, PictureAbove, PictureOn };

  // How one hub differs from the others.
  struct Look {
    std::string background;            // the page's background; empty: the standard one
    engine::Color4B overlay{0, 0, 0, 0};  // over the page, under the panel; alpha 0: none
    std::string panelImage;
    engine::Size panelSize;
    bool panelCentredOnPage = false;  // otherwise centred below the top bar
    std::string tabNormal, tabSelected;
    engine::Size tabSize;        // a tab face (the picture above included)
    float tabSpacing = 8;
    TabFace face = TabFace::Title;
    std::string picturePrefix;   // + pictureid + ".png"
    bool verticalStrip = false;  // top down; otherwise left to right
    bool stripScrolls = true;
    bool buttonsPassTouches = true;  // a drag across the strip scrolls it
    engine::Rect stripRect;          // in the panel
    engine::Rect hostRect;           // the content host in the panel (the panel itself when 0)
    engine::Size tabPageSize;
    engine::Vec2 tabPageOrigin;      // the tab page's bottom-left in the content host
    bool frameBeforeFetch = false;   // the rank race
    bool listensForRedPoints = false;
  };

  // The open rows in strip order.
  const std::vector<HubRow>& openRows() const { return _rows; }
  // The current tab's position in the strip, from 0.
  int currentPosition() const { return _current; }
  bool isBuilt() const { return _built; }
  engine::Size tabPageSize() const { return _look.tabPageSize; }
  engine::Node* contentHost() const { return _host; }
  engine::Node* tabPage() const;
  vx::VXTableView* tabStrip() const { return _strip.get(); }
  // The highlighted button, null while its cell is off screen.
  VXPushButton* highlightedTab() const { return _highlighted; }

  // Fetches and shows tab number `tab` (from 1; below 1 means 1); a number without an open row
  // does nothing.
  void switchTab(int tab);
  // Makes the strip's cells again at the current scroll position (every red point re-evaluated);
  // nothing before the strip is built.
  void refreshTabRedPoint();
  // Shows or hides the red point of the button at `position` (from 0).
  void addTabRedPoint(VXPushButton& button, int position);

 protected:
  ActivityHub(Look look, std::vector<HubRow> rows);
  ~ActivityHub() override;
  // The creation steps of createWithTab: rows, listeners, then switchTab(tab).
  void open(int tab);
  // The hub's own decoration on its panel.
  virtual void decorate(engine::Node& panel) { (void)panel; }
  // Textures to drop on cleanup beyond the panel, the tab images and the pictures.
  virtual std::vector<std::string> ownTextures() const { return {}; }
  void cleanup() override;

 private:
  void initWithData();
  void buildStrip(engine::Node& panel);
  std::shared_ptr<VXPushButton> makeTabButton(int position);
  void onTabTapped(VXPushButton& button, int position);
  void showPage(const HubRow& row, const HttpResponse* reply);
  void showHub();

  Look _look;
  std::vector<HubRow> _allRows;
  std::vector<HubRow> _rows;
  int _current = 0;
  VXPushButton* _highlighted = nullptr;
  bool _built = false;
  engine::Node* _host = nullptr;
  std::shared_ptr<vx::VXTableView> _strip;
};
