/*
 * Turns the renderer's primitives into SDL2 calls on an off-screen surface or a window. Triangles
 * and text both end in geometry(), which flips y into SDL's y-down space and tries copyAsRect()
 * before general triangles. SDL textures are built on first use and cached: images by address with
 * a weak owner, text by font and string. beginFrame() counts frames and resets the clips, draws
 * follow, and endFrame() trims both caches. Clips form a stack of already intersected rectangles,
 * of which the top one is in force.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/PlaceholderCaption.h"
#include "engine/ui/FontCache.h"

namespace engine {

namespace {

// Each side is clamped on its own, so 4096 x 1024 becomes 2048 x 1024; texture coordinates run
// 0..1, so the quad is still filled.
constexpr int kMaxSurfaceSide = 2048;  // stand-ins larger than this are drawn from a smaller image
// Text last drawn in frame 10 is freed at the end of frame 131, the first where the difference
// exceeds 120.
constexpr std::uint64_t kTextKeepFrames = 120;


// The weights add up to 256, so the shift by 8 divides by their sum: white stays 255 and pure red
// gives 19635 >> 8 = 76.
std::uint8_t luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
}

SDL_BlendMode sdlBlend(BlendMode m) {
  return m == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Looks at the alpha byte of each RGBA pixel. An empty image would count as opaque, so
// textureFor() tests for that case first.
bool isOpaque(const std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return false;
  }
  return true;
}

// The separators keep neighbouring numbers apart: size 1 with outline 12 cannot read as size 11
// with outline 2. The last one divides the font from the text that drawText() appends.
std::string fontKey(const FontSpec& f) {
  return f.file + '\x1f' + std::to_string(f.size) + '\x1f' + std::to_string(f.outline) +
         (f.bold ? "b" : "") + (f.italic ? "i" : "") + (f.underline ? "u" : "") + '\x1f';
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(Size size) {
  // The range is tested before rounding, so NaN and huge values become 0 and are refused below.
  auto side = [](float v) { return v >= 1 && v <= 16384 ? static_cast<int>(std::lround(v)) : 0; };
  int w = side(size.width), h = side(size.height);
  if (w < 1 || h < 1) {
    std::printf("SdlRenderer: bad image size %gx%g\n", size.width, size.height);
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->_design = {static_cast<float>(w), static_cast<float>(h)};
  // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which pixelAt() relies on.
  r->_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (r->_surface) r->_renderer = SDL_CreateSoftwareRenderer(r->_surface);
  // Also catches a failed surface, since _renderer is then still null; returning drops `r`, whose
  // destructor frees what was made.
  if (!r->_renderer) {
    std::printf("SdlRenderer: no off-screen renderer: %s\n", SDL_GetError());
    return nullptr;
  }
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, Size designSize,
                                                       Size windowSize) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::printf("SdlRenderer: no display: %s\n", SDL_GetError());
    return nullptr;
  }
  // SDL falls back to its display-less drivers by itself; only an explicit request counts as
  // a display (scripted runs and tests ask for one so).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
    std::printf("SdlRenderer: no display (only the %s video driver)\n", driver.c_str());
    // No SdlRenderer exists yet whose destructor could give the video subsystem back.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->_design = designSize;
  r->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(windowSize.width),
                                static_cast<int>(windowSize.height), SDL_WINDOW_RESIZABLE);
  if (r->_window) {
    r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software when no renderer with vsync can be made.
    if (!r->_renderer) r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->_renderer) {
    std::printf("SdlRenderer: no window: %s\n", SDL_GetError());
    return nullptr;
  }
  // SDL scales from design units to the window's pixels, so the drawing code need not know the
  // window size.
  SDL_RenderSetLogicalSize(r->_renderer, static_cast<int>(designSize.width),
                           static_cast<int>(designSize.height));
  return r;
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the renderer and the renderer draws into the surface or window, so they are
  // destroyed in that order.
  for (auto& [k, e] : _textures) {
    if (e.normal) SDL_DestroyTexture(e.normal);
    if (e.grey) SDL_DestroyTexture(e.grey);
  }
  for (auto& [k, e] : _texts) SDL_DestroyTexture(e.texture);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
  if (_window) {
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void SdlRenderer::beginFrame(Color4B clear) {
  ++_frame;
  // A clip left unpopped in the last frame must not cut this one.
  _clips.clear();
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(_renderer);
}

void SdlRenderer::endFrame() {
  if (_window) SDL_RenderPresent(_renderer);
  dropStale();
}

// Text has no owner and goes by age; an image's textures go once the engine texture they were made
// from has died.
void SdlRenderer::dropStale() {
  for (auto it = _texts.begin(); it != _texts.end();) {
    if (_frame - it->second.lastFrame > kTextKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      // The entry holds raw pointers, so its SDL texture is destroyed first; erase() then gives
      // the next valid iterator.
      it = _texts.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.owner.expired()) {
      if (it->second.normal) SDL_DestroyTexture(it->second.normal);
      if (it->second.grey) SDL_DestroyTexture(it->second.grey);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlRenderer::makeTexture(const Texture& t, bool grey) {
  SDL_Surface* s = nullptr;
  if (!t.placeholder && t.pixels.size() == static_cast<std::size_t>(t.width) * t.height * 4) {
    s = SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < t.height; ++y) {
      // Rows are copied one by one because SDL may pad them: pitch can exceed width * 4.
      auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
      std::copy_n(t.pixels.data() + static_cast<std::size_t>(y) * t.width * 4, t.width * 4, row);
      if (grey) {
        for (int x = 0; x < t.width; ++x) {
          auto* p = row + x * 4;
          // The luminance is computed before the three assignments, so it sees the original
          // colour; alpha is kept.
          p[0] = p[1] = p[2] = luminance(p[0], p[1], p[2]);
        }
      }
    }
  } else {
    // A stand-in: the tinted box with a darker frame and the file's name; an outline stand-in
    // only its frame, in the tint, so that what lies under it shows.
    int w = std::clamp(t.width, 1, kMaxSurfaceSide), h = std::clamp(t.height, 1, kMaxSurfaceSide);
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto c = t.colour;
    if (grey) c[0] = c[1] = c[2] = luminance(c[0], c[1], c[2]);
    if (t.outline) {
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
      Uint32 line = SDL_MapRGBA(s->format, c[0], c[1], c[2], c[3]);
      // The line is never thicker than the image, so the four edges stay inside a tiny one.
      const int k = std::min({PlaceholderCaption::kOutlineWidth, w, h});
      SDL_Rect edges[4] = {{0, 0, w, k}, {0, h - k, w, k}, {0, 0, k, h}, {w - k, 0, k, h}};
      for (auto& e : edges) SDL_FillRect(s, &e, line);
    } else {
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c[0], c[1], c[2], c[3]));
    }
    // At 2 pixels or less a side, the frame would cover the whole box and hide the tint.
    if (!t.outline && w > 2 && h > 2) {
      Uint32 frame = SDL_MapRGBA(s->format, c[0] / 2, c[1] / 2, c[2] / 2, c[3]);
      SDL_Rect edges[4] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 0, 1, h}, {w - 1, 0, 1, h}};
      for (auto& e : edges) SDL_FillRect(s, &e, frame);
    }
    if (t.placeholder && !t.outline && !t.caption.empty() && h >= PlaceholderCaption::kMinHeight) {
      FontSpec f{.size = PlaceholderCaption::fontSize(static_cast<float>(h))};
      if (auto* font = FontCache::getInstance().font(f)) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, t.caption.c_str(), {255, 255, 255, 200});
        if (text) {
          // The caption sits at the bottom left. If it is taller than the box it starts at the
          // top, and the blit cuts off what does not fit.
          SDL_Rect at{PlaceholderCaption::kInset,
                      std::max(0, h - text->h - PlaceholderCaption::kInset), text->w, text->h};
          SDL_BlitSurface(text, nullptr, s, &at);
          SDL_FreeSurface(text);
        }
      }
    }
  }
  // The texture takes its own copy of the pixels, so the surface can go at once.
  SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
  SDL_FreeSurface(s);
  return tex;
}

// Finds or builds the SDL texture for a non-null image, with separate slots for the normal and
// grey versions so that switching shade does not rebuild it.
SDL_Texture* SdlRenderer::textureFor(const TexturePtr& texture, bool grey) {
  auto& e = _textures[texture.get()];
  // A fresh entry has no owner and so passes through here too.
  if (e.owner.lock() != texture) {  // a new texture at a reused address
    if (e.normal) SDL_DestroyTexture(e.normal);
    if (e.grey) SDL_DestroyTexture(e.grey);
    e = {texture, nullptr, nullptr};
  }
  // A reference into the entry, so the assignment below fills the cache. A failed build leaves it
  // null and is tried again at the next draw.
  SDL_Texture*& slot = grey ? e.grey : e.normal;
  if (!slot) {
    slot = makeTexture(*texture, grey);
    e.opaque = texture->placeholder || texture->pixels.empty()
                   ? texture->colour[3] == 255 && !texture->outline
                   : isOpaque(texture->pixels);
  }
  return slot;
}

void SdlRenderer::geometry(SDL_Texture* texture, std::span<const Vertex> vertices,
                           std::span<const int> indices, const DrawState& state, bool opaque) {
  std::vector<SDL_Vertex> out(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const auto& v = vertices[i];
    Color4B c = v.color;
    // The texture was greyed when it was built; the vertex colours multiply it and would bring
    // colour back if left alone.
    if (state.shade == Shade::GREY) c.r = c.g = c.b = luminance(c.r, c.g, c.b);
    // Design space has y up: with a height of 640, y 600 becomes 40.
    out[i].position = {v.pos.x, _design.height - v.pos.y};
    out[i].color = {c.r, c.g, c.b, c.a};
    out[i].tex_coord = {v.u, v.v};
  }
  // The outline is two nested frames around the bounding box of the transformed vertices, drawn
  // before the shape itself. Starting from the first vertex is why an empty list must be excluded.
  if (state.shade == Shade::OUTLINE && !out.empty()) {
    float x0 = out[0].position.x, x1 = x0, y0 = out[0].position.y, y1 = y0;
    for (auto& v : out) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, state.outline.r, state.outline.g, state.outline.b, 255);
    for (int k = 1; k <= 2; ++k) {
      // For x from 10 to 50 and k = 2 the frame starts at 8 and is 44 wide, 2 units out on both
      // sides.
      SDL_FRect r{x0 - k, y0 - k, x1 - x0 + 2 * k, y1 - y0 + 2 * k};
      SDL_RenderDrawRectF(_renderer, &r);
    }
  }
  // copyAsRect() gives false before it draws or sets anything, so the triangle path can take over.
  if (out.size() == 4 && indices.size() == 6 && copyAsRect(texture, out, state.blend, opaque)) {
    return;
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture, sdlBlend(state.blend));
    // copyAsRect() leaves its tint and alpha on the cached texture; without this reset they would
    // multiply the vertex colours here.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(state.blend));
  }
  // With null indices SDL takes the vertices in order, three to a triangle.
  SDL_RenderGeometry(_renderer, texture, out.data(), static_cast<int>(out.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

// An upright quad of one colour (corners bottom-left, bottom-right, top-right, top-left) is a
// plain copy or fill, which the software renderer does far faster than general triangles.
bool SdlRenderer::copyAsRect(SDL_Texture* texture, const std::vector<SDL_Vertex>& q,
                             BlendMode blend, bool opaque) {
  // Transforms leave small float errors, so edges this close count as aligned.
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  const auto& bl = q[0].position;
  const auto& br = q[1].position;
  const auto& tr = q[2].position;
  const auto& tl = q[3].position;
  if (!same(bl.y, br.y) || !same(br.x, tr.x) || !same(tr.y, tl.y) || !same(tl.x, bl.x))
    return false;
  if (!(br.x > bl.x) || !(bl.y > tl.y)) return false;  // mirrored by the transform: use triangles
  const SDL_Color& c = q[0].color;
  // A copy or fill takes a single colour, so a gradient needs triangles.
  for (const auto& v : q) {
    if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
  }
  SDL_FRect dst{tl.x, tl.y, br.x - bl.x, bl.y - tl.y};
  if (!texture) {
    bool plain = c.a == 255 && blend == BlendMode::NORMAL;  // an opaque fill needs no blending
    SDL_SetRenderDrawBlendMode(_renderer, plain ? SDL_BLENDMODE_NONE : sdlBlend(blend));
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(_renderer, &dst);
    return true;
  }
  const auto& uBl = q[0].tex_coord;
  const auto& uBr = q[1].tex_coord;
  const auto& uTr = q[2].tex_coord;
  const auto& uTl = q[3].tex_coord;
  if (!same(uBl.y, uBr.y) || !same(uBr.x, uTr.x) || !same(uTr.y, uTl.y) || !same(uTl.x, uBl.x)) {
    return false;  // a turned frame
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  float u0 = std::min(uBl.x, uBr.x), u1 = std::max(uBl.x, uBr.x);
  float v0 = std::min(uTl.y, uBl.y), v1 = std::max(uTl.y, uBl.y);
  // Uses the SDL texture's real size, which may be smaller than the image's: u from 0.25 to 0.75
  // of 64 pixels gives x 16, width 32.
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
               static_cast<int>(std::lround((u1 - u0) * tw)),
               static_cast<int>(std::lround((v1 - v0) * th))};
  // A source that rounds to no pixels counts as drawn, so it does not go on to the triangles.
  if (src.w <= 0 || src.h <= 0) return true;
  // v runs down, so an unflipped quad has the larger v at its bottom corners.
  int flip = (uBl.x > uBr.x ? SDL_FLIP_HORIZONTAL : 0) | (uTl.y > uBl.y ? SDL_FLIP_VERTICAL : 0);
  // An opaque image drawn fully opaque needs no blending: a plain copy is much faster.
  bool plain = opaque && c.a == 255 && blend == BlendMode::NORMAL;
  SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : sdlBlend(blend));
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (flip == 0) {
    SDL_RenderCopyF(_renderer, texture, &src, &dst);
  } else {
    SDL_RenderCopyExF(_renderer, texture, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
  return true;
}

void SdlRenderer::drawTriangles(const TexturePtr& texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, const DrawState& state) {
  SDL_Texture* tex = nullptr;
  bool opaque = false;
  if (texture) {
    tex = textureFor(texture, state.shade == Shade::GREY);
    // A texture that could not be made draws nothing; going on with null would paint a solid shape
    // instead.
    if (!tex) return;
    opaque = _textures[texture.get()].opaque;
  }
  geometry(tex, vertices, indices, state, opaque);
}

// Rasterises a line once, in white, and tints it through the vertex colours, so one cached texture
// serves each colour the text is drawn in.
void SdlRenderer::drawText(std::string_view text, const FontSpec& font, Color4B colour,
                           Vec2 topLeft, const DrawState& state) {
  if (text.empty()) return;
  std::string key = fontKey(font);
  key.append(text);
  auto it = _texts.find(key);
  if (it == _texts.end()) {
    auto* f = FontCache::getInstance().font(font);
    if (!f) return;
    // A string_view need not end in a zero byte, which SDL_ttf expects.
    std::string s(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), {255, 255, 255, 255});
    if (!surface) return;
    TextEntry e{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, _frame};
    SDL_FreeSurface(surface);
    // Failures are not cached, so the next call tries again.
    if (!e.texture) return;
    it = _texts.emplace(std::move(key), e).first;
  }
  it->second.lastFrame = _frame;
  const auto& e = it->second;
  // y is up here, so the box hangs below its top: top 100 and height 20 give minY 80.
  Rect local{{topLeft.x, topLeft.y - e.height},
             {static_cast<float>(e.width), static_cast<float>(e.height)}};
  Vec2 corners[4] = {{local.minX(), local.minY()},
                     {local.maxX(), local.minY()},
                     {local.maxX(), local.maxY()},
                     {local.minX(), local.maxY()}};
  // Matches the corner order above, which is also the one copyAsRect() expects; v is 1 at the
  // bottom.
  static constexpr float kUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  Color4B c = state.modulate(colour);
  Vertex v[4];
  for (int k = 0; k < 4; ++k) v[k] = {state.world.apply(corners[k]), kUv[k][0], kUv[k][1], c};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  DrawState plain = state;
  // The outline shade would draw a box around the line of text.
  if (plain.shade == Shade::OUTLINE) plain.shade = Shade::NORMAL;
  geometry(e.texture, v, kIdx, plain);
}

void SdlRenderer::pushClip(const Rect& world) {
  // World maxY becomes the top edge: y 100 to 150 in a height of 640 gives 490 to 540.
  Rect r{{world.minX(), _design.height - world.maxY()}, world.size};
  if (!_clips.empty()) {
    // The top already holds the intersection of those below it, so one comparison is enough.
    const Rect& o = _clips.back();
    float x0 = std::max(r.minX(), o.minX()), y0 = std::max(r.minY(), o.minY());
    float x1 = std::min(r.maxX(), o.maxX()), y1 = std::min(r.maxY(), o.maxY());
    // Clips that do not meet give a size of zero, never a negative one, and are still pushed so
    // that pops stay paired.
    r = {{x0, y0}, {std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)}};
  }
  _clips.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  if (!_clips.empty()) _clips.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const Rect& r = _clips.back();
  // Edges are rounded, not sizes, so clips meeting at 20.4 both use 20 and leave no gap or
  // overlap.
  int x0 = static_cast<int>(std::lround(r.minX())), y0 = static_cast<int>(std::lround(r.minY()));
  int x1 = static_cast<int>(std::lround(r.maxX())), y1 = static_cast<int>(std::lround(r.maxY()));
  // An empty clip must still clip everything; SDL treats a zero-size rectangle as "none".
  SDL_Rect rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  // This pixel lies outside the design area.
  if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(_renderer, &rect);
}

bool SdlRenderer::savePng(const std::filesystem::path& file) {
  SDL_Surface* shot = _surface;
  SDL_Surface* owned = nullptr;
  if (!shot) {
    int w = static_cast<int>(_design.width), h = static_cast<int>(_design.height);
    // The window's pixel size can differ from the design size, which stays as the fallback.
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!owned || SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, owned->pixels,
                                       owned->pitch) != 0) {
      std::printf("SdlRenderer: cannot read the window: %s\n", SDL_GetError());
      if (owned) SDL_FreeSurface(owned);
      return false;
    }
    shot = owned;
  }
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, the save below fails and
  // prints.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  bool ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
  if (!ok) std::printf("SdlRenderer: cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
  // Only the read-back copy is freed; the off-screen surface belongs to the renderer.
  if (owned) SDL_FreeSurface(owned);
  return ok;
}

Color4B SdlRenderer::pixelAt(float x, float y) {
  // With a height of 640, y 0.5 falls in the last row, 639, while y 0 gives 640 and counts as
  // outside. A window has no surface to read, so it gives transparent too.
  int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(_design.height - y));
  if (!_surface || px < 0 || py < 0 || px >= _surface->w || py >= _surface->h) return {0, 0, 0, 0};
  auto* p = static_cast<std::uint8_t*>(_surface->pixels) + py * _surface->pitch + px * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
