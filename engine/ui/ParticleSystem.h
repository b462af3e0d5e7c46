// ParticleSystem: a small emitter of particles that runs for its duration and can remove
// itself when done; its settings come from a JSON file or a default.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/Texture.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// ParticleSystem: a small emitter. It sends particles out for its duration (or for ever), each
// living its life while moving, growing or shrinking and changing colour, and can remove itself
// from its parent once it is done and its last particle has died. Its settings come from a JSON
// file at the path the game names; where the file is absent or unreadable a default burst is used.
//
// Settings file (every key optional):
//   {"duration": 1.0, "maxParticles": 60, "emissionRate": 60, "life": 0.8, "lifeVar": 0.2,
//    "speed": 80, "speedVar": 20, "angle": 90, "angleVar": 180, "gravity": [0, -40],
//    "posVar": [4, 4], "startSize": 12, "endSize": 2, "startColor": [255, 220, 120, 255],
//    "endColor": [255, 80, 0, 0], "additive": true, "texture": "res/effect/spark.png"}
class ParticleSystem : public Node, public Drawable {
 public:
  static constexpr int kMaxParticles = 2000;
  static constexpr float kForever = -1;

  struct Config {
    float duration = 0.5f;  // seconds of emission; kForever = until stopped
    int maxParticles = 40;
    float emissionRate = 80;  // per second
    float life = 0.6f, lifeVar = 0.2f;
    float speed = 90, speedVar = 30;
    float angle = 90, angleVar = 180;  // degrees, 0 = right, counter-clockwise
    Vec2 gravity{0, -60};
    Vec2 posVar{2, 2};
    float startSize = 10, endSize = 2;
    Color4B startColor{255, 230, 140, 255};
    Color4B endColor{255, 120, 20, 0};
    bool additive = true;
    std::string texture;  // "" = soft squares
  };

  // Settings from a file (the default where it is absent or broken).
  static std::shared_ptr<ParticleSystem> create(std::string_view file);
  static std::shared_ptr<ParticleSystem> createWithConfig(Config config);
  // The default settings with `total` particles.
  static std::shared_ptr<ParticleSystem> createWithTotalParticles(int total);

  const Config& getConfig() const { return _config; }
  bool loadedFromFile() const { return _fromFile; }
  void setDuration(float seconds) { _config.duration = seconds; }
  void setAutoRemoveOnFinish(bool on) { _autoRemove = on; }
  bool isAutoRemoveOnFinish() const { return _autoRemove; }
  // Stops emitting; living particles die out.
  void stopSystem();
  // Starts again from the beginning.
  void resetSystem();
  // True while it emits.
  bool isActive() const { return _active; }
  std::size_t getParticleCount() const { return _particles.size(); }
  // Seeds the emitter's own generator (runs are repeatable).
  void setSeed(unsigned seed) { _random.seed(seed); }

  void update(float dt) override;
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  ParticleSystem() { scheduleUpdate(); }
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1;
  };
  float spread(float var);
  void emit();

  Config _config;
  bool _fromFile = false;
  TexturePtr _texture;
  std::vector<Particle> _particles;
  bool _active = true;
  bool _autoRemove = false;
  float _elapsed = 0;
  float _emitDebt = 0;
  std::minstd_rand _random{1};
};

}  // namespace engine
