// ItemNode: the icon of an item or a currency that reward, shop, line-up and inventory screens
// show: a frame by quality, the icon, the amount, a light for a special reward, and on a tap the
// item's information tip or the caller's own reaction (a drag cancels the tap, so a list it
// lies in scrolls without opening the tip). Always of the standard size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"

class VXTouch;
namespace engine {
class Label;
}

struct ItemNodeParams {
  int _type_ = 4;                   // RewardType code: an item (4) or a currency
  engine::json::Value itemId;       // the item's id when _type_ is 4
  engine::json::Value count;        // the amount shown (a number or its decimal text)
  std::optional<bool> isShowCount;  // absent: shown when a count is given
  bool touchShowTip = false;        // a tap shows the information tip
  bool isLightAct = false;          // a light around the icon marks a special reward
  engine::json::Value dbId;         // the player's own item record
  bool needSwallow = false;
  std::function<void()> endCallback;  // a tap calls it instead of the tip
};

class ItemNode : public engine::Node {
 public:
  static constexpr float kSize = 90;
  static constexpr const char* kTipName = "itemTip";

  static std::shared_ptr<ItemNode> createWithParams(const ItemNodeParams& params);

  // Shows the information tip on the running scene at once (one at a time): what the
  // warehouse's detail shows of it, the name, the description (the item row's `effect`, then its
  // `description`) and for an item the count the player owns.
  void showTip();
  void setTouchShowTip(bool on) { _touchShowTip = on; }
  bool isTouchShowTip() const { return _touchShowTip; }
  const std::string& getCountText() const;
  bool isCountShown() const;

  // The display name of the item or currency; LANGUAGE_TIPS_UNKNOWN_REWARD for an item no
  // table knows or a reward type without a name.
  std::string _Name;

  ItemNode() = default;

 private:
  void init(const ItemNodeParams& params);

  std::string _description;
  std::string _effect;
  std::optional<std::int64_t> _itemId;  // an item's id; none for a currency
  std::shared_ptr<engine::Label> _count;
  std::shared_ptr<VXTouch> _touch;
  std::function<void()> _endCallback;
  bool _touchShowTip = false;
};
