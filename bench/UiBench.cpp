// Cost of measuring label text with the real font, and of one off-screen frame of a busy screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Texture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

using namespace engine;

// Joins three to seven parts and a number, the same on each run. For i = 1 the parts are 7, 10, 13
// and 1, followed by 37. No part ends in a digit, so the closing number makes every text
// different. The 15 in the index is the size of the parts table.
std::vector<std::string> mixedTexts(int n) {
  const char* parts[] = {"恭喜玩家", "获得", "金币", "x",  "钻石",           "VIP",
                         "英雄",     "Lv.",  "经验", "，", "今日剩余次数：", "奖励已发放至背包",
                         "战斗力",   "%",    "关卡"};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    std::string t;
    for (int k = 0; k < 3 + i % 5; ++k) t += parts[(i * 7 + k * 3) % 15];
    t += std::to_string(i * 37);
    out.push_back(std::move(t));
  }
  return out;
}

// 1,000 labels of mixed Chinese, Latin and digits, made and measured (some wrapped at 200).
void BM_Measure1000Labels(benchmark::State& state) {
  auto texts = mixedTexts(1000);
  for (auto _ : state) {
    float total = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Sizes cycle through 16, 18, 20 and 22; every third label wraps at 200, the others get a
      // width of 0.
      auto l = Label::createWithSystemFont(texts[i], "", 16 + static_cast<float>(i % 4) * 2,
                                           {i % 3 == 0 ? 200.f : 0.f, 0});
      total += l->getContentSize().width;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Measure1000Labels)->Unit(benchmark::kMillisecond);

// A texture made without an image file, marked as a placeholder. Path and caption come from the
// size, so the sizes must differ for the paths to differ: the last of the eight below is
// bench/116x88.png with shade 200.
TexturePtr standIn(int w, int h, std::uint8_t shade) {
  auto t = std::make_shared<Texture>();
  t->path = "bench/" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  t->width = w, t->height = h, t->placeholder = true, t->colour = {shade, 90, 140, 255};
  t->caption = t->path;
  return t;
}

// A 960 x 640 screen of 500 nodes: a backdrop, panels, icons and their captions.
void BM_OffscreenFrame500Nodes(benchmark::State& state) {
  Director::reset();
  auto* director = Director::getInstance();
  director->runWithScene(Scene::create());
  auto& root = *director->getRunningScene();
  root.addChild(LayerColor::create({20, 20, 40, 255}));
  auto texts = mixedTexts(200);
  std::vector<TexturePtr> textures;
  for (int i = 0; i < 8; ++i) textures.push_back(standIn(60 + i * 8, 60 + i * 4, 60 + i * 20));
  // Starts at 1 for the backdrop; the loop adds 50 panels, 200 icons and 249 labels.
  int nodes = 1;
  for (int i = 0; nodes < 500; ++i) {
    // The remainders scatter the nodes the same way on each run, with x under 900 and y under 600:
    // i = 10 lands at 70, 530.
    float x = static_cast<float>((i * 97) % 900), y = static_cast<float>((i * 53) % 600);
    if (i % 10 == 0) {
      auto panel = Scale9Sprite::createWithTexture(textures[i % 8]);
      panel->setContentSize({180, 90});
      panel->setPosition(x, y);
      root.addChild(panel);
    } else if (i % 2 == 0) {
      auto icon = Sprite::createWithTexture(textures[i % 8]);
      icon->setPosition(x, y);
      icon->setScale(0.8f);
      root.addChild(icon);
    } else {
      auto label = Label::createWithSystemFont(texts[i % texts.size()], "", 18);
      label->setPosition(x, y);
      if (i % 7 == 0) label->enableOutline({0, 0, 0, 255}, 1);
      root.addChild(label);
    }
    ++nodes;
  }
  auto renderer = SdlRenderer::createOffscreen({960, 640});
  if (!renderer) {
    // SkipWithError does not leave the function, so the return is needed before the renderer is
    // used.
    state.SkipWithError("no off-screen renderer");
    return;
  }
  renderer->renderFrame();  // textures and text images made once, as on a screen's first frame
  // The director is not stepped between frames, so the time is that of drawing an unchanged scene.
  for (auto _ : state) {
    renderer->renderFrame();
    benchmark::DoNotOptimize(renderer->nodesVisited());
  }
  // Read from the last frame drawn, before the renderer is released; the renderer then goes before
  // the director that holds the scene.
  state.counters["nodes"] = static_cast<double>(renderer->nodesVisited());
  renderer.reset();
  Director::reset();
}
BENCHMARK(BM_OffscreenFrame500Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
