// The game-server endpoint names this client calls, and the reply fields the client reads under
// names of its own choosing. A request names its endpoint by one of them; a name that comes from
// data (an activity hub row) is sent only when it is on this list.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace HttpEndpoints {

// True for a known endpoint name ("taskList?"): letters, digits and "_", ending in "?".
bool isKnown(std::string_view name);
// Every known endpoint name, sorted.
std::span<const std::string_view> knownNames();

// Endpoints whose full address the caller builds (the login and the version notice).
inline constexpr std::string_view kNewLogin = "newLogin?token=";
inline constexpr std::string_view kVersionNotice = "versionNotice?channel=";

// The desktop's stand-in of the phone's payment reports a purchase here, with `orderJson` (the
// product text of "sdkRecharge") and `amount` (its price); no live server is known to answer it.
// The developer loopback server books it and pushes the payment-over message (5052).
inline constexpr std::string_view kDesktopRecharge = "desktopRecharge?";

// Reply fields.
// An owned hero's six skill levels in slot order, joined by "#" as SkillLevelList packs them
// ("1#5#5#5#5#0"): on every hero record a reply sends (the login's `pets`, `addPets`, `addPet`,
// `petInfo`) and on a star-up or evolution reply beside its `petId`. Where it is missing, the
// stored levels stay.
inline constexpr std::string_view kHeroSkillLevels = "skillLevels";
// The longest session uuid (the login's `uuid`, sent back as the `uuid` header of every in-game
// request) the client keeps: a session id is a few dozen characters (a UUID's text is 36), and a
// login with a longer one is refused like one holding a control character, so no later request
// fails on an oversized header.
inline constexpr std::size_t kMaxSessionUuid = 256;

}  // namespace HttpEndpoints
