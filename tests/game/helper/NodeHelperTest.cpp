/*
 * Checks the helpers that walk, build and tint nodes, on trees made by hand and on a running
 * scene. Labels, animations and composite nodes are compared right after they are built, while the
 * tint test has to step the engine clock to see its colours change. The tests share one fixture,
 * which supplies the scene, addNode and stepSeconds.
 */
#include "src/helper/NodeHelper.h"
#include "src/resource/Resource.h"
#include "tests/support/EngineTest.h"

namespace {

class NodeHelperTest : public vxtest::EngineTest {};

TEST_F(NodeHelperTest, CallsReachEveryNodeOfTheTree) {
  auto unit = addNode("unit");
  auto body = engine::Node::create();
  auto shadow = engine::Node::create();
  unit->addChild(body);
  // A grandchild of the root, so a walk over direct children alone would miss it.
  body->addChild(engine::Node::create());
  unit->addChild(shadow);

  int visited = 0;
  doFuncForAllChild(unit.get(), [&](engine::Node*) { ++visited; });
  // The root counts too: unit, body, the child of body, and shadow.
  EXPECT_EQ(visited, 4);

  setAllChildrenCascadeOpacityEnabled(unit.get());
  doFuncForAllChild(unit.get(), [](engine::Node* n) { EXPECT_TRUE(n->isCascadeOpacityEnabled()); });
  // A null root is accepted and the function is not called, so the count stays at 4.
  doFuncForAllChild(nullptr, [&](engine::Node*) { ++visited; });
  EXPECT_EQ(visited, 4);
}

TEST_F(NodeHelperTest, AnimationShowsNumberedImages) {
  auto anim = getAnimation("res/effect/fire_", 1, 3, 0.1);
  EXPECT_EQ(anim->getAnimation().frames,
            (std::vector<std::string>{"res/effect/fire_1.png", "res/effect/fire_2.png",
                                      "res/effect/fire_3.png"}));
  // Three frames of 0.1 seconds each; the tolerance absorbs floating-point error.
  EXPECT_NEAR(anim->getDuration(), 0.3, 1e-9);
  EXPECT_FLOAT_EQ(getDistance({0, 0}, {3, 4}), 5.0f);
}

TEST_F(NodeHelperTest, CompositeNodeCentresTheForeground) {
  auto face = addNode("face");
  face->setContentSize({120, 60});
  auto mark = engine::Node::create();
  EXPECT_EQ(getCompositeNodeWithNode(face.get(), mark), face.get());
  EXPECT_EQ(mark->getParent(), face.get());
  // Half of the 120 by 60 face.
  EXPECT_EQ(mark->getPosition(), (engine::Vec2{60, 30}));
}

}  // namespace

namespace {

TEST_F(NodeHelperTest, CommonNumberLabelsByColour) {
  struct Case {
    std::shared_ptr<engine::Label> label;
    std::string_view font;
    const char* text;
  } cases[] = {
      {getCommonWhiteBMFontLabel(12.0), kCommonWhiteFont, "12"},
      {getCommonWhiteBMFontLabel("0", 1000000), kCommonWhiteFont, "0"},
      {getCommonWhiteBMFontLabel(2500000, 1000000), kCommonWhiteFont, "250万"},
      {getCommonYellowBMFontLabel(98765), kCommonYellowFont, "98765"},
      {getCommonGreenBMFontLabel(12.5), kCommonGreenFont, "12.5"},
      {getCommonRedBMFontLabel(engine::json::Value()), kCommonRedFont, "0"},
  };
  // 2500000 over a limit of 1000000 becomes 2500000 / 10000 = 250万, while 98765, given without a
  // limit, stays whole. A null value shows as 0.
  for (const auto& c : cases) {
    EXPECT_EQ(c.label->getBMFontFile(), c.font);
    EXPECT_EQ(c.label->getString(), c.text);
  }
}

TEST_F(NodeHelperTest, TintShowsARiseOrFallAndReturnsToWhite) {
  auto label = engine::Label::create();
  scene().addChild(label);
  letTheLableTint(label.get(), true);
  stepSeconds(kLabelTintTime);
  EXPECT_EQ(label->getColor(), vx::resource.color.green_desc);
  letTheLableTint(label.get(), false);  // replaces the running tint
  stepSeconds(kLabelTintTime);
  EXPECT_EQ(label->getColor(), vx::resource.color.red_desc);
  // The way back to white takes as long as the way to the colour. The extra 0.1 seconds carries
  // the clock past the end, so the action has finished and its tag is gone.
  stepSeconds(kLabelTintTime + 0.1);
  EXPECT_EQ(label->getColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_FALSE(label->getActionByTag(kLabelTintTag));
  letTheLableTint(nullptr, true);
}

TEST_F(NodeHelperTest, CompositeAndNineSliceImages) {
  auto face = getCompositeNodeWithImg("res/common/dialog_bg.png", "res/common/reddot.png");
  ASSERT_EQ(face->getChildren().size(), 1u);
  // The mark sits at the centre of the face, which puts the size of the dialog image at 520 by
  // 320.
  EXPECT_EQ(face->getChildren()[0]->getPosition(), (engine::Vec2{260, 160}));
  auto nine = getScale9SpriteWithImg("res/common/dialog_bg.png", {300, 90});
  EXPECT_EQ(nine->getContentSize(), (engine::Size{300, 90}));
}

}  // namespace
