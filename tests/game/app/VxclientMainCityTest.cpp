// The client itself, logged in against the loopback game server through its command line: it
// lands in the main city, and its screenshot shows the town's buildings under the menus.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "src/layer/mainCityLayer/BuildingItem.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "tests/support/Command.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

// A player past chapter one, so no first-chapter pointer dims the city.
constexpr const char* kLoginRecord =
    R"({"result":0,"id":1001,"name":"试玩玩家","uuid":"u-1","level":20,"gold":88888,)"
    R"("ingot":520,"feicui":3600,"instancingid":9,"campId":1,"builds":[)"
    R"({"buildId":1,"level":2},{"buildId":2,"level":1},{"buildId":4,"level":1}]})";

class VxclientMainCityTest : public vxtest::EngineTest {
 protected:
  void TearDown() override {
    engine::TextureCache::reset();
    engine::FileUtils::reset();
    EngineTest::TearDown();
  }

  // Runs the client; its whole output.
  static std::string run(const std::string& args, int& status) {
    auto result = vxtest::runCommand(std::string(VXCLIENT_BINARY) + " " + args + " 2>&1");
    status = result.status;
    return result.out;
  }

  static std::array<std::uint8_t, 4> standInColour(const std::string& path) {
    auto texture = engine::TextureCache::getInstance().addImage(path);
    return texture ? texture->colour : std::array<std::uint8_t, 4>{};
  }

  static bool near(const std::uint8_t* p, std::array<std::uint8_t, 4> c) {
    for (int i = 0; i < 3; ++i) {
      if (std::abs(int(p[i]) - int(c[i])) > 6) return false;
    }
    return true;
  }
};

TEST_F(VxclientMainCityTest, LoggedInTheClientLandsInTheMainCity) {
  vxtest::LoopbackHttpServer server;
  server.answer("/game/newLogin", {.body = kLoginRecord});
  vxtest::TempDir tmp;
  auto shot = tmp.path() / "res" / "city.png";
  std::filesystem::create_directories(shot.parent_path());
  // The colours the stand-ins of a building and of a menu button are drawn in.
  auto hallColour = standInColour(BuildingItem::imagePath(1));
  auto taskColour = standInColour(MainCityMenuLayer::menuImage("menu_task", 1));

  int status = 0;
  std::string out = run("--headless --frames 480 --screenshot " + shot.string() + " --server " +
                            server.baseUrl() + " --token tok",
                        status);
  ASSERT_EQ(status, 0) << out;
  ASSERT_EQ(server.requestCount("/game/newLogin"), 1u);
  ASSERT_TRUE(std::filesystem::exists(shot)) << out;

  ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
  engine::TextureCache::reset();
  auto image = engine::TextureCache::getInstance().addImage("res/city.png");
  ASSERT_TRUE(image);
  ASSERT_FALSE(image->placeholder);
  auto pixel = [&](int x, int yFromBottom) {
    int row = image->height - 1 - yFromBottom;
    return image->pixels.data() + (static_cast<std::size_t>(row) * image->width + x) * 4;
  };
  // The trial hall at the centre of the screen, a little off its middle.
  EXPECT_TRUE(near(pixel(image->width / 2 + 40, 345 + 40), hallColour));
  // The task button of the right-top column: 5 from the right, 115 below the top.
  EXPECT_TRUE(near(pixel(image->width - 5 - 20, image->height - 115 + 20), taskColour));
}

}  // namespace
