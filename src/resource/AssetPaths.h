// The naming rules of the asset folders that several screens share: skeletons by the
// three-digit resource id, effect pairs, sounds, bitmap fonts, shaders and battle backgrounds.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// A skeleton is always a descriptor and an atlas of one name.
struct SkeletonFiles {
  std::string json;
  std::string atlas;
};

// A shader is a vertex and a fragment file of one name.
struct ShaderFiles {
  std::string vsh;
  std::string fsh;
};

class AssetPaths {
 public:
  // "res/spine/008.json" and ".atlas" for resource id 8.
  static SkeletonFiles spine(long long resourceId);
  // The pair `name` in a folder under res/effect ("select_hero", "003" ...).
  static SkeletonFiles effect(std::string_view folder, std::string_view name);
  // The folder of a hero's skill effects, "res/effect/003/".
  static std::string heroEffectFolder(long long resourceId);
  // "res/sound/" + name + ".mp3" (a stage's or copy's music name, a fixed file's base name).
  static std::string sound(std::string_view name);
  static std::string skillSound(std::string_view sound);
  static std::string heroDeathSound(long long heroId);
  static std::string talkSound(long long soundNumber);
  static std::string bmFont(std::string_view fontName);
  static ShaderFiles shader(std::string_view name);
  static std::string background(long long backgroundId);
  static std::string qualityChip(int quality);
  static std::string qualityRank(int value);
  // "res/common/btn/btn_" + colour + "_up.png" / "_down.png".
  static std::string commonButton(std::string_view colour, bool pressed);
  // The resource id written with three digits, zero-padded ("008", "123", "1234").
  static std::string padded(long long resourceId);
};

}  // namespace vx
