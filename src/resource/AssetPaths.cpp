/*
 * Joins a fixed folder, an id or name and an extension into asset paths, keeping no state and
 * never touching the disk. Functions that return a pair build the shared base once and append both
 * extensions, so the two names cannot drift apart. Only skeletons and hero effect folders run
 * their id through the three-digit padding; the other ids are written as plain numbers.
 */
#include "src/resource/AssetPaths.h"

#include <cstdio>

namespace vx {

std::string AssetPaths::padded(long long resourceId) {
  // The longest long long takes 20 characters with its sign, so 32 bytes leave room for the
  // terminator. The width in %03lld is a minimum, so longer ids are not cut.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%03lld", resourceId);
  return buf;
}

SkeletonFiles AssetPaths::spine(long long resourceId) {
  const std::string base = "res/spine/" + padded(resourceId);
  return {base + ".json", base + ".atlas"};
}

SkeletonFiles AssetPaths::effect(std::string_view folder, std::string_view name) {
  const std::string base = "res/effect/" + std::string(folder) + "/" + std::string(name);
  return {base + ".json", base + ".atlas"};
}

// Gives a full path with a trailing slash, whereas effect() takes the bare folder name and adds
// "res/effect/" itself, so this result must not be passed there as the folder.
std::string AssetPaths::heroEffectFolder(long long resourceId) {
  return "res/effect/" + padded(resourceId) + "/";
}

std::string AssetPaths::sound(std::string_view name) {
  return "res/sound/" + std::string(name) + ".mp3";
}

std::string AssetPaths::skillSound(std::string_view sound) {
  return "res/sound/skill/" + std::string(sound) + ".mp3";
}

std::string AssetPaths::heroDeathSound(long long heroId) {
  return "res/sound/hero/sound_effect_" + std::to_string(heroId) + "_death.mp3";
}

std::string AssetPaths::talkSound(long long soundNumber) {
  return "res/sound/talk/" + std::to_string(soundNumber) + ".mp3";
}

std::string AssetPaths::bmFont(std::string_view fontName) {
  return "res/fonts/" + std::string(fontName) + ".fnt";
}

ShaderFiles AssetPaths::shader(std::string_view name) {
  const std::string base = "res/shader/" + std::string(name);
  return {base + ".vsh", base + ".fsh"};
}

std::string AssetPaths::background(long long backgroundId) {
  return "res/background/bg_" + std::to_string(backgroundId) + ".jpg";
}

std::string AssetPaths::qualityChip(int quality) {
  return "res/quality/chip_" + std::to_string(quality) + ".png";
}

std::string AssetPaths::qualityRank(int value) {
  return "res/quality/rank_" + std::to_string(value) + ".png";
}

std::string AssetPaths::commonButton(std::string_view colour, bool pressed) {
  return "res/common/btn/btn_" + std::string(colour) + (pressed ? "_down.png" : "_up.png");
}

}  // namespace vx
