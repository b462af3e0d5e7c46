// The plain event names of the bus: literal texts that screens send and hear beside the
// CUSTOM_EVENT and EVENT_NAME_ names.
#pragma once

#include <array>
#include <string_view>

namespace PlainEventName {
inline constexpr std::string_view EVENT_LEVEUP = "EVENT_LEVEUP";
inline constexpr std::string_view EXCHANGE_LAYER_TOPBAR_DATA = "EXCHANGE_LAYER_TOPBAR_DATA";
inline constexpr std::string_view EXCHANGE_REFRESH_RED_POINT = "EXCHANGE_REFRESH_RED_POINT";
inline constexpr std::string_view UPDATE_PIECE_NUM = "UPDATE_PIECE_NUM";
inline constexpr std::string_view UPDATE_PIECE_DATA = "UPDATE_PIECE_DATA";
inline constexpr std::string_view GOLD_COPY_GET_GOLD_NUM = "GOLD_COPY_GET_GOLD_NUM";
inline constexpr std::string_view JADITE_IS_NEED_REFRESH = "JADITE_IS_NEED_REFRESH";
inline constexpr std::string_view REMOVE_UNUSED_SPINES = "REMOVE_UNUSED_SPINES";

inline constexpr std::array<std::string_view, 8> kAll = {
    EVENT_LEVEUP,      EXCHANGE_LAYER_TOPBAR_DATA, EXCHANGE_REFRESH_RED_POINT, UPDATE_PIECE_NUM,
    UPDATE_PIECE_DATA, GOLD_COPY_GET_GOLD_NUM,     JADITE_IS_NEED_REFRESH,     REMOVE_UNUSED_SPINES,
};
}  // namespace PlainEventName
