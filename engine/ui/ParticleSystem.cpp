/*
 * Simulates short-lived particles and draws each as a coloured square. Settings are read from JSON
 * over the built-in defaults, and both other factories end in createWithConfig, which enforces the
 * limits the simulation relies on. Each update ages and moves the living particles, drops the
 * dead, emits new ones and finally checks whether the system is finished. Draw changes nothing: it
 * derives size and colour from a particle's age alone.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

float num(const json::Value& v, std::string_view key, float def) {
  double d = json::getNumber(v, key, def);
  return std::isfinite(d) ? static_cast<float>(d) : def;
}

// Takes both numbers or neither: an array of another length, or one member that does not convert,
// keeps the whole default.
Vec2 pair(const json::Value& v, std::string_view key, Vec2 def) {
  const auto& a = json::member(v, key);
  if (!a.is_array() || a.size() != 2) return def;
  auto x = json::toNumber(a[0]), y = json::toNumber(a[1]);
  return x && y ? Vec2{static_cast<float>(*x), static_cast<float>(*y)} : def;
}

// Needs at least three members, but then each channel falls back by itself: [255, 80, 0] keeps the
// default's alpha, and a channel of 300 becomes 255.
Color4B colour(const json::Value& v, std::string_view key, Color4B def) {
  const auto& a = json::member(v, key);
  if (!a.is_array() || a.size() < 3) return def;
  auto ch = [&](std::size_t i, std::uint8_t d) {
    auto n = i < a.size() ? json::toNumber(a[i]) : std::nullopt;
    return n ? static_cast<std::uint8_t>(std::clamp(*n, 0.0, 255.0)) : d;
  };
  return {ch(0, def.r), ch(1, def.g), ch(2, def.b), ch(3, def.a)};
}

// The subtraction is done in int, so a falling channel does not wrap: 255 to 0 at t = 0.25 gives
// 191.25, rounded to 191.
std::uint8_t lerp(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view file) {
  Config c;
  bool fromFile = false;
  auto text = FileUtils::getInstance().getStringFromFile(file);
  auto doc = text ? json::parse(*text) : std::nullopt;
  if (doc && doc->is_object()) {
    const auto& v = *doc;
    using C = ParticleSystem::Config;
    static constexpr std::pair<const char*, float C::*> kFloats[] = {
        {"duration", &C::duration},   {"emissionRate", &C::emissionRate},
        {"life", &C::life},           {"lifeVar", &C::lifeVar},
        {"speed", &C::speed},         {"speedVar", &C::speedVar},
        {"angle", &C::angle},         {"angleVar", &C::angleVar},
        {"startSize", &C::startSize}, {"endSize", &C::endSize}};
    // The field's present value is the fallback, so a missing key keeps the default from Config.
    for (auto [key, field] : kFloats) c.*field = num(v, key, c.*field);
    // Clamped before the conversion: a huge count in a file must not overflow.
    float most = num(v, "maxParticles", static_cast<float>(c.maxParticles));
    c.maxParticles = static_cast<int>(std::clamp(most, 0.f, static_cast<float>(kMaxParticles)));
    c.gravity = pair(v, "gravity", c.gravity);
    c.posVar = pair(v, "posVar", c.posVar);
    c.startColor = colour(v, "startColor", c.startColor);
    c.endColor = colour(v, "endColor", c.endColor);
    c.additive = json::getBool(v, "additive", c.additive);
    c.texture = json::getString(v, "texture", "");
    fromFile = true;
  } else if (text) {
    // The length is passed because a string_view need not end in a null character. An absent file
    // falls back without a message.
    std::printf("ParticleSystem: %.*s is no particle file, using the default\n",
                static_cast<int>(file.size()), file.data());
  }
  auto p = createWithConfig(c);
  p->_fromFile = fromFile;
  return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(Config config) {
  auto p = std::shared_ptr<ParticleSystem>(new ParticleSystem());
  config.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticles);
  // Keeps life above zero, as draw divides by it; emit repeats the limit because lifeVar can pull
  // a single particle below it.
  config.life = std::max(config.life, 0.01f);
  p->_config = std::move(config);
  p->setBlendMode(p->_config.additive ? BlendMode::ADDITIVE : BlendMode::NORMAL);
  if (!p->_config.texture.empty())
    p->_texture = TextureCache::getInstance().addImage(p->_config.texture);
  return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithTotalParticles(int total) {
  Config c;
  c.maxParticles = total;
  return createWithConfig(c);
}

void ParticleSystem::stopSystem() {
  _active = false;
}

// Unlike stopSystem this discards the living particles at once. The random generator is not
// reseeded, so a second run differs from the first unless setSeed is called again.
void ParticleSystem::resetSystem() {
  _active = true;
  _elapsed = 0;
  _emitDebt = 0;
  _particles.clear();
}

// Uniform between -var and var, so a variation of 20 around 80 gives 60 to 100.
float ParticleSystem::spread(float var) {
  std::uniform_real_distribution<float> d(-1, 1);
  return var * d(_random);
}

void ParticleSystem::emit() {
  Particle p;
  p.life = std::max(0.01f, _config.life + spread(_config.lifeVar));
  float a = (_config.angle + spread(_config.angleVar)) * std::numbers::pi_v<float> / 180;
  float v = _config.speed + spread(_config.speedVar);
  p.vel = {std::cos(a) * v, std::sin(a) * v};
  p.pos = {spread(_config.posVar.x), spread(_config.posVar.y)};
  _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (dt <= 0) return;
  for (auto& p : _particles) {
    p.age += dt;
    p.vel += _config.gravity * dt;
    p.pos += p.vel * dt;
  }
  // Runs before emission, so that slots freed in this step can be refilled in it and new particles
  // start at age 0.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
  if (_active) {
    _elapsed += dt;
    // The fraction of a particle left over is carried to the next step: at 80 per second and steps
    // of 0.02 s the debt is 1.6, one is emitted and 0.6 stays; the next step reaches 2.2 and emits
    // two.
    _emitDebt += _config.emissionRate * dt;
    while (_emitDebt >= 1 && static_cast<int>(_particles.size()) < _config.maxParticles) {
      emit();
      _emitDebt -= 1;
    }
    // Forgets what could not be emitted while full; otherwise the debt would pile up and burst out
    // as soon as particles died.
    if (static_cast<int>(_particles.size()) >= _config.maxParticles) _emitDebt = 0;
    // Checked after emission, so the step that reaches the end still emits its share. A negative
    // duration never ends by itself.
    if (_config.duration >= 0 && _elapsed >= _config.duration) _active = false;
  }
  if (!_active && _particles.empty() && _autoRemove && getParent()) {
    // Stays the last statement, since leaving the parent can release the last reference to this
    // node.
    removeFromParent();
  }
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  for (const auto& p : _particles) {
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    float size = std::max(0.f, _config.startSize + (_config.endSize - _config.startSize) * t);
    Color4B c{lerp(_config.startColor.r, _config.endColor.r, t),
              lerp(_config.startColor.g, _config.endColor.g, t),
              lerp(_config.startColor.b, _config.endColor.b, t),
              lerp(_config.startColor.a, _config.endColor.a, t)};
    Rect r{{p.pos.x - size / 2, p.pos.y - size / 2}, {size, size}};
    renderer.drawQuad(_texture, r, {}, c, state);
  }
}

}  // namespace engine
