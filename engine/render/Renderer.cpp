/*
 * Walks a node tree depth first and turns it into the primitive calls a concrete renderer
 * implements. renderFrame draws the running scene and then the notification node, which so lies on
 * top. For each visible node, visit() combines the parent's transform, opacity and colour with the
 * node's own into a DrawState, which the node draws with and its children inherit from. The
 * rectangle helpers all end in drawQuad, which hands two triangles in world space to
 * drawTriangles.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

namespace {

// Multiplies two values of 0 to 255 as fractions, rounded to nearest: 255 leaves the other
// unchanged, and 128 with 128 gives 64.
std::uint8_t mul(int a, int b) {
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

bool containsNoCase(std::string_view s, std::string_view what) {
  auto it = std::search(s.begin(), s.end(), what.begin(), what.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
  return it != s.end();
}

constexpr Color4B kSkeletonFill{110, 170, 230, 110};
constexpr Color4B kSkeletonEdge{200, 230, 255, 255};
constexpr int kSkeletonCaptionSize = 14;

std::uint8_t unit(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
}

}  // namespace

void Renderer::renderFrame() {
  beginFrame({0, 0, 0, 255});
  // Without a director the frame is still begun and ended, which gives an empty picture.
  auto* director = Director::instanceIfAny();
  if (director) {
    if (auto* scene = director->getRunningScene()) drawTree(*scene);
    if (auto* top = director->getNotificationNode()) drawTree(*top);
  }
  endFrame();
}

void Renderer::drawTree(Node& root) {
  _visited = 0;
  AffineTransform parent;
  // A root that hangs under a parent keeps its place in the world, but the parent's opacity and
  // colour are not taken over.
  if (auto* p = root.getParent()) parent = p->getNodeToWorldTransform();
  visit(root, parent, 255, Color3B{});
}

void Renderer::visit(Node& node, const AffineTransform& parentWorld, std::uint8_t inheritedOpacity,
                     Color3B inheritedColor) {
  if (!node.isVisible()) return;
  ++_visited;
  DrawState state;
  state.world = node.getNodeToParentTransform().then(parentWorld);
  state.opacity = mul(node.getOpacity(), inheritedOpacity);
  Color3B own = node.getColor();
  state.color = {mul(own.r, inheritedColor.r), mul(own.g, inheritedColor.g),
                 mul(own.b, inheritedColor.b)};
  auto* drawable = dynamic_cast<Drawable*>(&node);
  if (drawable) {
    state.blend = drawable->getBlendMode();
    // The program put on this node only; its children keep their own.
    state.shade = shadeOf(node.getGLProgramState().get(), &state.outline);
  }
  // With cascading off, the children also lose what came from further up: a node of opacity 128
  // under an inherited 128 draws at 64 and passes on 64 with cascading, 255 without.
  std::uint8_t childOpacity = node.isCascadeOpacityEnabled() ? state.opacity : 255;
  Color3B childColor = node.isCascadeColorEnabled() ? state.color : Color3B{};

  std::optional<Rect> clip = drawable ? drawable->childClipRect() : std::nullopt;
  const auto& children = node.getChildren();
  std::size_t i = 0;
  bool clipped = false;
  // The clip is pushed when the first child is about to be drawn and at most once, so a childless
  // node pushes none; the flag keeps push and pop paired.
  auto beginClip = [&] {
    if (clip && !clipped) {
      pushClip(state.world.applyToRect(*clip));
      clipped = true;
    }
  };
  // Children with negative order go behind the node, the rest in front. This relies on the list
  // being sorted by z order, as the loop stops at the first child that is not negative and the
  // second loop goes on from there.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    beginClip();
    visit(*children[i], state.world, childOpacity, childColor);
  }
  if (drawable) {
    drawable->draw(*this, state);
  } else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(&node)) {
    drawSkeletonBox(*skeleton, state);
  }
  for (; i < children.size(); ++i) {
    beginClip();
    visit(*children[i], state.world, childOpacity, childColor);
  }
  if (clipped) popClip();
}

void Renderer::drawQuad(const TexturePtr& texture, const Rect& r, const TexRect& t, Color4B colour,
                        const DrawState& state) {
  // Corners bottom-left, bottom-right, top-right, top-left.
  Vec2 local[4] = {
      {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
  float uv[4][2];
  if (!t.rotated) {
    // Texture v grows downwards while y grows upwards, so the bottom corners take v1.
    float set[4][2] = {{t.u0, t.v1}, {t.u1, t.v1}, {t.u1, t.v0}, {t.u0, t.v0}};
    std::copy(&set[0][0], &set[0][0] + 8, &uv[0][0]);
  } else {
    // The image lies a quarter turn clockwise in the texture, so its top-left corner is read from
    // the region's top right.
    float set[4][2] = {{t.u0, t.v0}, {t.u0, t.v1}, {t.u1, t.v1}, {t.u1, t.v0}};
    std::copy(&set[0][0], &set[0][0] + 8, &uv[0][0]);
  }
  int order[4] = {0, 1, 2, 3};
  // Flips trade texture corners and leave the positions alone, so the triangles keep their
  // winding. Both flips together give the order 2, 3, 0, 1, a half turn.
  if (t.flippedX) order[0] = 1, order[1] = 0, order[2] = 3, order[3] = 2;
  if (t.flippedY) std::swap(order[0], order[3]), std::swap(order[1], order[2]);
  Color4B c = state.modulate(colour);
  Vertex v[4];
  for (int k = 0; k < 4; ++k) {
    v[k] = {state.world.apply(local[k]), uv[order[k]][0], uv[order[k]][1], c};
  }
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, v, kIdx, state);
}

void Renderer::drawSkeletonBox(const SkeletonAnimation& skeleton, const DrawState& state) {
  Size s = skeleton.getContentSize();
  if (s.width <= 0 || s.height <= 0) return;
  const float edge = 1;
  // An effect laid over an icon stands in as its box's edge alone, as an outline image does.
  const bool outline = skeleton.getSkeletonData().bounds().outline;
  if (!outline) drawSolidRect({{0, 0}, s}, kSkeletonFill, state);
  drawFrame({{0, 0}, s}, edge, kSkeletonEdge, state);
  if (outline) return;
  const std::string& name = skeleton.getCurrentAnimationName(0);
  if (!name.empty()) {
    drawText(name, FontSpec{.size = kSkeletonCaptionSize}, kSkeletonEdge,
             {2 * edge, s.height - edge}, state);
  }
}

// The four strips lie inside the rectangle: for a height of 6 and a width w of 1, the top strip
// starts at y = 5.
void Renderer::drawFrame(const Rect& r, float w, Color4B colour, const DrawState& state) {
  drawSolidRect({r.origin, {r.size.width, w}}, colour, state);
  drawSolidRect({{r.minX(), r.maxY() - w}, {r.size.width, w}}, colour, state);
  drawSolidRect({r.origin, {w, r.size.height}}, colour, state);
  drawSolidRect({{r.maxX() - w, r.minY()}, {w, r.size.height}}, colour, state);
}

void Renderer::drawSolidRect(const Rect& local, Color4B colour, const DrawState& state) {
  drawQuad(nullptr, local, {}, colour, state);
}

// The grey test comes first, so a grey program that also has a lineColor is drawn grey. The
// outline colour is written only for OUTLINE, with full alpha; otherwise the caller's value stays.
Shade Renderer::shadeOf(const ProgramState* program, Color4B* outline) {
  if (!program || !program->getProgram() || program->getProgram()->isDefault) return Shade::NORMAL;
  const auto& p = *program->getProgram();
  if (containsNoCase(p.fragmentPath, "gray") || containsNoCase(p.fragmentPath, "grey") ||
      containsNoCase(p.vertexPath, "gray")) {
    return Shade::GREY;
  }
  if (auto line = program->getUniform("lineColor")) {
    if (outline) {
      *outline = {unit(line->values[0]), unit(line->values[1]), unit(line->values[2]), 255};
    }
    return Shade::OUTLINE;
  }
  return Shade::NORMAL;
}

}  // namespace engine
