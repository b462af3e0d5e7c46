#include "src/helper/NodeHelper.h"
#include "tests/support/EngineTest.h"

namespace {

class NodeHelperTest : public vxtest::EngineTest {};

TEST_F(NodeHelperTest, CallsReachEveryNodeOfTheTree) {
  auto unit = addNode("unit");
  auto body = engine::Node::create();
  auto shadow = engine::Node::create();
  unit->addChild(body);
  body->addChild(engine::Node::create());
  unit->addChild(shadow);

  int visited = 0;
  doFuncForAllChild(unit.get(), [&](engine::Node*) { ++visited; });
  EXPECT_EQ(visited, 4);

  setAllChildrenCascadeOpacityEnabled(unit.get());
  doFuncForAllChild(unit.get(), [](engine::Node* n) { EXPECT_TRUE(n->isCascadeOpacityEnabled()); });
  doFuncForAllChild(nullptr, [&](engine::Node*) { ++visited; });
  EXPECT_EQ(visited, 4);
}

TEST_F(NodeHelperTest, AnimationShowsNumberedImages) {
  auto anim = getAnimation("res/effect/fire_", 1, 3, 0.1);
  EXPECT_EQ(anim->getAnimation().frames,
            (std::vector<std::string>{"res/effect/fire_1.png", "res/effect/fire_2.png",
                                      "res/effect/fire_3.png"}));
  EXPECT_NEAR(anim->getDuration(), 0.3, 1e-9);
  EXPECT_FLOAT_EQ(getDistance({0, 0}, {3, 4}), 5.0f);
}

TEST_F(NodeHelperTest, CompositeNodeCentresTheForeground) {
  auto face = addNode("face");
  face->setContentSize({120, 60});
  auto mark = engine::Node::create();
  EXPECT_EQ(getCompositeNodeWithNode(face.get(), mark), face.get());
  EXPECT_EQ(mark->getParent(), face.get());
  EXPECT_EQ(mark->getPosition(), (engine::Vec2{60, 30}));
}

}  // namespace
