// The client process against the developer loopback server process, unattended: a fresh client
// (an empty user data directory) logs in as the loopback's new player, gets its starter hero
// through the pick, fights the first stage and stops on the result screen, whose picture it
// leaves behind; and, as `make run` plays it, logs in as the returning player and lands on the
// city with its socket session.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "devserver/GameLoopReplies.h"
#include "devserver/ReturningPlayer.h"
#include "tests/support/Command.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/TempDir.h"

namespace {

// The loopback server as a child process whose output is read through a pipe.
class AutoplayLoopbackProcess {
 public:
  explicit AutoplayLoopbackProcess(const std::string& home, const char* player = "new") {
    const std::string xdg = "XDG_DATA_HOME=" + home, homeVar = "HOME=" + home;
    std::array<char*, 3> env{const_cast<char*>(xdg.c_str()), const_cast<char*>(homeVar.c_str()),
                             nullptr};
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execle(VXLOOPBACK_BINARY, VXLOOPBACK_BINARY, "--player", player, static_cast<char*>(nullptr),
             env.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~AutoplayLoopbackProcess() { stop(); }

  // The first line: the address it serves, "" when it printed none.
  std::string address() {
    std::string line = readLine();
    auto at = line.find("http://");
    return at == std::string::npos ? "" : line.substr(at);
  }

  // Ends the server and gives the rest of what it printed.
  std::string stop() {
    if (pid_ <= 0) return "";
    kill(pid_, SIGTERM);
    std::string rest;
    std::array<char, 4096> buf{};
    for (ssize_t n; (n = read(out_, buf.data(), buf.size())) > 0;) rest.append(buf.data(), n);
    close(out_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return rest;
  }

 private:
  std::string readLine() {
    std::string line;
    char c = 0;
    while (read(out_, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
  }

  pid_t pid_ = -1;
  int out_ = -1;
};

class AutoplayTest : public vxtest::EngineTest {
 protected:
  void TearDown() override {
    engine::TextureCache::reset();
    engine::FileUtils::reset();
    EngineTest::TearDown();
  }
};

TEST_F(AutoplayTest, FreshClientPlaysFromLoginToTheStageResult) {
  vxtest::TempDir tmp;
  const auto home = tmp.path() / "home";
  // Left in the gallery for a person to look at.
  const auto shot = vxtest::galleryFile("autoplay_result.png");
  std::filesystem::remove(shot);
  std::filesystem::create_directories(shot.parent_path());
  std::filesystem::create_directories(home);
  AutoplayLoopbackProcess loopback(home.string());
  const std::string address = loopback.address();
  ASSERT_FALSE(address.empty());

  std::string command = "env XDG_DATA_HOME=" + home.string() + " HOME=" + home.string() + " " +
                        VXCLIENT_AUTOPLAY_BINARY + " --headless --server " + address +
                        " --token dev --result-shot " + shot.string() + " 2>&1";
  auto [out, status] = vxtest::runCommand(command);
  const std::string served = loopback.stop();
  ASSERT_EQ(status, 0) << out;
  for (const char* step : {"past the starter hero pick", "past the chapter map",
                           "past the stage pop-up", "past the line-up", "past the battle"}) {
    EXPECT_NE(out.find(step), std::string::npos) << step;
  }
  // The server saw the new player's way in order: login, grant, stage start, validation.
  std::size_t at = 0;
  for (const char* path : {vxtest::gameloop::kLoginPath, vxtest::gameloop::kStarterPickPath,
                           vxtest::gameloop::kStageStartPath, vxtest::gameloop::kValidationPath}) {
    at = served.find(path, at);
    ASSERT_NE(at, std::string::npos) << path << " in\n" << served;
  }

  // The picture: the won result's yellow title over the result panel.
  ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(shot.parent_path()));
  engine::TextureCache::reset();
  auto image = engine::TextureCache::getInstance().addImage("res/" + shot.filename().string());
  ASSERT_TRUE(image);
  ASSERT_FALSE(image->placeholder);
  int yellow = 0;
  for (int y = 140; y < 180; ++y) {
    for (int x = image->width / 2 - 80; x < image->width / 2 + 80; ++x) {
      const auto* p = image->pixels.data() + (static_cast<std::size_t>(y) * image->width + x) * 4;
      yellow += p[0] > 200 && p[1] > 150 && p[2] < 100;
    }
  }
  EXPECT_GT(yellow, 100) << "the title of the won result";
}

TEST_F(AutoplayTest, ReturningPlayerLandsOnTheCityWithItsSocketSession) {
  vxtest::TempDir tmp;
  const auto home = tmp.path() / "home";
  const auto shot = vxtest::galleryFile("autoplay_returning_city.png");
  std::filesystem::remove(shot);
  std::filesystem::create_directories(shot.parent_path());
  std::filesystem::create_directories(home);
  AutoplayLoopbackProcess loopback(home.string(), "returning");
  const std::string address = loopback.address();
  ASSERT_FALSE(address.empty());

  std::string command = "env XDG_DATA_HOME=" + home.string() + " HOME=" + home.string() + " " +
                        VXCLIENT_AUTOPLAY_BINARY + " --headless --server " + address +
                        " --token dev --city-shot " + shot.string() + " 2>&1";
  auto [out, status] = vxtest::runCommand(command);
  const std::string served = loopback.stop();
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("autoplay: on the city with the socket session logged in"), std::string::npos)
      << out;
  // No starter pick: the returning player goes straight to the city.
  EXPECT_EQ(out.find("past the starter hero pick"), std::string::npos);
  for (const char* step : {"GET /game/newLogin", "socket: connection greeted",
                           "socket: login accepted", "GET /game/chatRecord"}) {
    EXPECT_NE(served.find(step), std::string::npos) << step << " in\n" << served;
  }
  EXPECT_EQ(served.find(vxtest::gameloop::kStarterPickPath), std::string::npos);

  ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(shot.parent_path()));
  engine::TextureCache::reset();
  auto image = engine::TextureCache::getInstance().addImage("res/" + shot.filename().string());
  ASSERT_TRUE(image);
  ASSERT_FALSE(image->placeholder);
}

}  // namespace
