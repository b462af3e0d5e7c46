// The keys of the values the client keeps in the device's key-value store (UserDefault). The
// store holds exactly these; each constant is the key of one value that survives restarts.
#pragma once

#include <string_view>

// The uuid of the last successful login (written when a draw moves the player to another server).
inline constexpr std::string_view KEY_NAME_LAST_UUID = "last_uuid";
// True while the stars of the newest cleared stage still have to be animated on the chapter map.
inline constexpr std::string_view KEY_NAME_STAR_EFFECT = "star_effect";
