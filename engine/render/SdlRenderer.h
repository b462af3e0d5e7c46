// SdlRenderer: the renderer over SDL2, drawing into an off-screen image with SDL's software
// renderer (no display needed, can be written as a PNG) or into a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// SdlRenderer: the renderer over SDL2. Off-screen it draws into an image with SDL's software
// renderer (no display needed) and can write it as a PNG; in a window it presents each frame.
// Real images draw their pixels; stand-ins draw as a tinted box with the file's name; text is
// drawn with SDL_ttf over the same fonts the layout measured with.
class SdlRenderer : public Renderer {
 public:
  // An image of the design size; null when SDL cannot make one (printed).
  static std::unique_ptr<SdlRenderer> createOffscreen(Size size);
  // A window showing the design size scaled to `windowSize`; null without a display.
  static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, Size designSize,
                                                   Size windowSize);
  ~SdlRenderer() override;

  void beginFrame(Color4B clear) override;
  void endFrame() override;
  void drawTriangles(const TexturePtr& texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, const DrawState& state) override;
  void drawText(std::string_view text, const FontSpec& font, Color4B colour, Vec2 topLeft,
                const DrawState& state) override;
  void pushClip(const Rect& world) override;
  void popClip() override;

  // Writes the last frame as a PNG; false on failure (printed).
  bool savePng(const std::filesystem::path& file);
  // The colour of the last frame at a point of design space (y up); transparent outside.
  Color4B pixelAt(float x, float y);
  Size getDesignSize() const { return _design; }
  SDL_Window* window() const { return _window; }
  std::size_t cachedTextureCount() const { return _textures.size(); }

 private:
  SdlRenderer() = default;
  struct TextureEntry {
    std::weak_ptr<Texture> owner;
    SDL_Texture* normal = nullptr;
    SDL_Texture* grey = nullptr;
    bool opaque = false;  // no pixel lets anything through
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastFrame = 0;
  };
  SDL_Texture* textureFor(const TexturePtr& texture, bool grey);
  SDL_Texture* makeTexture(const Texture& texture, bool grey);
  void geometry(SDL_Texture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices, const DrawState& state, bool opaque = false);
  bool copyAsRect(SDL_Texture* texture, const std::vector<SDL_Vertex>& quad, BlendMode blend,
                  bool opaque);
  void applyClip();
  void dropStale();

  SDL_Window* _window = nullptr;
  SDL_Surface* _surface = nullptr;  // off-screen target
  SDL_Renderer* _renderer = nullptr;
  Size _design;
  std::unordered_map<const Texture*, TextureEntry> _textures;
  std::unordered_map<std::string, TextEntry> _texts;
  std::vector<Rect> _clips;  // in SDL coordinates (y down)
  std::uint64_t _frame = 0;
};

}  // namespace engine
