// WeaponShopDescPop: the wish pop-up of the wish page: the chosen item of the day with its
// amount and the wish button. The wish ("makeWish?" with the activity day and the day's slot)
// is the server's to grant; an accepted wish brings the page's figures up to date, starts its
// flight onto the board and closes the pop-up. A refusal toasts and keeps the pop-up open.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/gui/VXPopLayer.h"

class PrayerLayer;
class VXPushButton;

struct WeaponShopDescParams {
  engine::json::Value sData;  // {_type_, itemId}
  int sPrayId = 1;            // the day's slot 1 to 10
  int sPrayDay = 1;           // the activity day
  std::weak_ptr<PrayerLayer> parentLayer;
  bool removeLayout = true;  // opened through the screen stack
};

class WeaponShopDescPop : public VXPopLayer {
 public:
  static constexpr const char* kName = "WeaponShopDescPop";
  static constexpr const char* kPanel = "res/common/dialog_bg.png";

  static std::shared_ptr<WeaponShopDescPop> create(const WeaponShopDescParams& params);

  VXPushButton* wishButton() const { return _wish; }

 private:
  WeaponShopDescPop() = default;
  void build();
  void wish();
  void close();

  WeaponShopDescParams _params;
  VXPushButton* _wish = nullptr;
  bool _pending = false;
};
