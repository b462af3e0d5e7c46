// Paths of the icons every screen shares (currency and reward headers, the experience icon) and
// the folder of the chat panel's images. Usable wherever an image path is expected, also in the
// image element of rich text.
#pragma once

#include <string_view>

inline constexpr std::string_view IMAGE_KEY_HEADER_GOLD = "res/common/icon/header_gold.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_INGOT = "res/common/icon/header_ingot.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_FEICUI = "res/common/icon/header_feicui.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_TILI = "res/common/icon/header_tili.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_PRESTIGE = "res/common/icon/header_prestige.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_HONOR = "res/common/icon/header_honor.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_SAINTSTONE =
    "res/common/icon/header_saintstone.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_AWARD = "res/common/icon/header_award.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_ENERGY = "res/common/icon/header_energy.png";
inline constexpr std::string_view IMAGE_KEY_HEADER_PSYCHICSTONE =
    "res/common/icon/header_psychicstone.png";
inline constexpr std::string_view IMAGE_KEY_COMMON_ITEM_EXP = "res/common/icon/item_exp.png";
// A folder, not an image: the chat panel appends its file names.
inline constexpr std::string_view IMAGE_KEY_CHATROOM_RES_PATH = "res/chatroom/";
