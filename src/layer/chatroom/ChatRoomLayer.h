// ChatRoomLayer: the chat panel. Slides in from the left edge beside its chat button with four
// channel tabs (general, world, camp, guild), the channel's recent lines newest first, an input
// box and a send button, and slides out again. Lines come from the chat store and arrive live;
// a line may link to a team copy or a fight report, and a sender's avatar opens their details.
// Sending is blocked per channel for a cooldown that outlives the panel: it is counted on a
// monotonic clock while no panel exists, so a clock set backwards never lengthens it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "src/manager/ChatPanel.h"

namespace engine {
class EditBox;
class Label;
class LayerColor;
class ListView;
}  // namespace engine
class VXDialog;
class VXPushButton;

class ChatRoomLayer : public ChatPanel {
 public:
  using Value = engine::json::Value;

  // Where a panel was opened from.
  struct Functions {
    static constexpr std::string_view MultiplyCopy = "multiplyCopy";
    static constexpr std::string_view Camp = "camp";
  };

  // One channel's cooldown: seconds left, whether sending is blocked, and the monotonic time
  // the last panel closed while it ran (none while a panel shows it).
  struct Room {
    int CD = 0;
    bool scheduling = false;
    std::optional<double> exitTime;
  };

  // Cooldowns in seconds: world (also the general tab), camp, guild.
  struct ChatCDTime {
    static constexpr int world = 15;
    static constexpr int camp = 3;
    static constexpr int bp = 3;
  };

  // The tabs, left to right: general, world, camp, guild.
  static constexpr std::array<int, 4> kTabs = {20, 16, 32, 8};
  static constexpr float kWidth = 560;
  static constexpr float kSlideDistance = kWidth - 5;
  static constexpr double kEnterSeconds = 0.4;
  static constexpr double kExitSeconds = 0.3;
  static constexpr double kEaseRate = 0.3;
  static constexpr double kListDelay = 0.5;
  static constexpr double kFillStep = 0.3;
  static constexpr double kTickSeconds = 1.0;
  static constexpr std::size_t kMaxCells = 50;
  static constexpr std::size_t kFirstCells = 5;
  static constexpr int kMaxInputChars = 349;
  static constexpr float kCellWidth = 550;
  static constexpr float kTextWidth = 420;
  static constexpr float kTextSize = 16;
  static constexpr double kTipFadeSeconds = 0.5;

  // Names of the parts a player sees (tests find them so).
  static constexpr std::string_view kTabName = "chatTab_";        // + channel
  static constexpr std::string_view kTabDotName = "chatTabDot_";  // + channel
  static constexpr std::string_view kSendName = "chatSend_";      // + channel
  static constexpr std::string_view kCooldownName = "chatCD";     // on each send button
  static constexpr std::string_view kSendTextName = "chatSendText";
  static constexpr std::string_view kListName = "chatList";
  static constexpr std::string_view kInputName = "chatInput";
  static constexpr std::string_view kTipName = "chatNewTip";
  static constexpr std::string_view kAvatarName = "chatAvatar";
  static constexpr std::string_view kLinkName = "chatLink";
  static constexpr std::string_view kTimeName = "timeLabel";

  // Installs the panel as the one the chat toggle opens.
  static void install();

  static std::shared_ptr<ChatRoomLayer> create(engine::Node* chatButton,
                                               std::shared_ptr<engine::LayerColor> colourLayer,
                                               std::shared_ptr<VXDialog> modalLayer);

  // --- State of the class, shared by every panel for the life of the process ---
  static std::map<int, Room>& rooms();
  static int currentChannel();
  static bool getDisplayStatu();
  static void setDisplayStatu(bool showing);
  // The monotonic seconds the cooldowns are counted in (the steady clock unless replaced).
  static void setClock(std::function<double()> clock);
  // Every channel free, the general tab current, no panel shown, the steady clock.
  static void resetClassState();

  // --- ChatPanel ---
  void showPanel(std::string_view how) override;
  bool isSlideDone() const override { return __actionComplete; }
  void setTheFrom(const Value& origin) override;

  VXPushButton* getEffeciantContent() const { return _background.get(); }
  engine::ListView* getList() const { return _list.get(); }
  engine::EditBox* getInput() const { return _input.get(); }

  // A tab's tap.
  void selectChannel(int channel);
  // The send button's tap.
  void sendMessage();

  void onEnter() override;
  void onExit() override;

  // The height of a line's cell: the text wrapped at 420 points plus 60, at least 70, plus the
  // link's height when the line carries an invitation or a fight report.
  static float cellHeight(const Value& message);

  ChatRoomLayer() = default;

 private:
  void init(engine::Node* chatButton, std::shared_ptr<engine::LayerColor> colourLayer,
            std::shared_ptr<VXDialog> modalLayer);
  void buildTabs(float height);
  void buildInputBar();
  void resumeCooldowns();
  void makeList();
  void reloadList();
  void fillStep(const Value& lines, std::size_t next, std::size_t count);
  void onNewLine(const Value& message);
  void onChannelDot(const Value& channel);
  void showTip();
  void removeTip();
  bool isScrolledAway() const;
  void startTick();
  void tick();
  void showCooldown(int channel);
  void refreshDot(int channel);
  void slide(float dx, double seconds, std::function<void()> done);

  std::shared_ptr<engine::Node> makeCell(const Value& message);
  std::shared_ptr<engine::Node> makeLink(const Value& message);
  std::shared_ptr<engine::Node> makeAvatar(const Value& message, bool own);
  void onAvatarTap(const Value& senderId, bool own);
  void onLinkTap(const Value& message);

  std::weak_ptr<engine::Node> _chatButton;
  std::shared_ptr<engine::LayerColor> _colourLayer;
  std::shared_ptr<VXDialog> _modalLayer;
  Value _from;
  std::shared_ptr<VXPushButton> _background;
  std::map<int, std::shared_ptr<VXPushButton>> _tabs;
  std::map<int, engine::Node*> _dots;
  std::map<int, std::shared_ptr<VXPushButton>> _sendButtons;
  std::shared_ptr<engine::EditBox> _input;
  std::shared_ptr<engine::ListView> _list;
  std::shared_ptr<engine::Node> _tip;
  bool __actionComplete = true;
};
