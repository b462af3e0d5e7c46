// The rows of the activity hubs: each hub's fixed list of tabs (the endpoint that delivers a
// tab's data, the tab page's module, its title or picture, its sort key, when it is open and
// which claim flag lights its red point), the filter and sort that make the strip, and the rule
// of a tab's red point.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"

struct HubRow {
  std::string url;          // the endpoint of the tab's data; empty: the tab needs none
  std::string file;         // the tab page's module path
  std::string title;        // the tab's text; empty on hubs with picture tabs
  int priority = 0;         // the smallest comes first
  int isOpen = 1;           // 1: always listed; 0: listed while the activity isOpenid is open
  int isOpenid = 0;         // the ActivityId that decides
  int pictureid = 1;        // the number of the tab's picture
  int redPointid = 0;       // the claim flag (position from 1) of the red point; 0: none

  bool operator==(const HubRow&) const = default;
};

namespace hubRows {

// The open rows sorted by ascending priority. A row with isOpen 1 is listed; any other row
// while the open-state map's entry under the decimal text of its isOpenid is 1 (an absent map
// or entry counts as closed).
std::vector<HubRow> openRows(const std::vector<HubRow>& rows, const engine::json::Value& openState);

// True when the claim flags list holds 1 at the row's redPointid (from 1); false for 0, for a
// list too short or not received.
bool redPointLit(const engine::json::Value& flags, int redPointid);

// The hubs' rows in their fixed order.
std::vector<HubRow> dailyWelfare();
// The first-recharge row is always listed while the first-recharge state is below 2.
std::vector<HubRow> recharge(double firstPayState);
std::vector<HubRow> newYear();
std::vector<HubRow> rankRace();

}  // namespace hubRows
