// Texts that come with the client or from the server and are shown: rich-text markups, skeleton
// descriptors, bitmap-font files and particle files; each is parsed and then shown for a few
// frames, so the values read reach the code that draws and animates them.
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/ParticleSystem.h"
#include "src/gui/RichTextReader.h"
#include "src/gui/vx/VXRichLabelTTF.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/support/TempDir.h"

namespace vxfuzz {

namespace {

void show(std::shared_ptr<engine::Node> node, int frames = 3) {
  auto* director = engine::Director::getInstance();
  director->getRunningScene()->addChild(std::move(node));
  for (int i = 0; i < frames; ++i) director->step(0.25);
}

}  // namespace

void richText(std::string_view input) {
  // The first byte picks the reader: the bracket label or the tagged rich text.
  if (choose(input, 2) == 0) {
    auto label = VXRichLabelTTF::createWithParams({});
    label->setString(input);
    VXRichLabelTTF::parseColour(input);
    show(label, 1);
  } else {
    RichLabel::getStringOnly(input);
    show(RichLabel::createARichText(input, true), 1);
  }
}

void skeletonDescriptor(std::string_view input) {
  std::string error;
  auto data = engine::SkeletonData::parse(input, 1, error);
  if (!data) return;
  auto shared = std::make_shared<const engine::SkeletonData>(std::move(*data));
  auto skeleton = engine::SkeletonAnimation::createWithData(shared);
  for (const auto& animation : shared->animations()) {
    skeleton->addAnimation(0, animation.name, false);
  }
  show(skeleton);
}

void bitmapFont(std::string_view input) {
  auto font = engine::BitmapFont::parse(input, "res/common/icon/");
  if (!font) return;
  // A line of the font's own digits and letters measured as a label lays it out.
  char32_t prev = 0;
  for (char32_t cp : U"0123456789+-:/ ABCxyz") {
    if (const auto* g = font->glyph(cp)) font->page(g->page);
    font->advance(prev, cp);
    prev = cp;
  }
}

void particleFile(std::string_view input) {
  // The particle reader finds its file under the resource root: a scratch root for this one.
  static const vxtest::TempDir root;
  root.write("fuzz.json", input);
  auto& files = engine::FileUtils::getInstance();
  auto shipped = files.getResourceRoot();
  files.setResourceRoot(root.path());
  auto particles = engine::ParticleSystem::create("fuzz.json");
  files.setResourceRoot(shipped);
  show(particles, 4);
}

}  // namespace vxfuzz
