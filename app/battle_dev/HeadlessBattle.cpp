/*
 * Runs a battle without its dialog and turns a recorded result back into parameters for a replay.
 * readReplay parses and checks the text, then hands a good record to replayParams, which rebuilds
 * the battle through the same builders as the harness dialog. runHeadless then steps the Director
 * until a callback reports the end or the frame limit is reached. It needs a running scene before
 * it is called.
 */
#include "app/battle_dev/HeadlessBattle.h"

#include "app/battle_dev/HarnessParams.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"

namespace harness {

std::optional<BattleParams> replayParams(const BattleResult& result) {
  std::vector<std::int64_t> heroes;
  // Only the first team is read, and front() on an empty table would be undefined.
  if (!result.left.empty())
    for (const auto& line : result.left.front()) heroes.push_back(line.id);
  BattleParams p;
  // With a stage the waves come from the stage table again, and the recorded right side is not
  // used.
  if (result.instancingid) {
    p = stageParams(heroes, std::to_string(*result.instancingid));
    p.instancingid = result.instancingid;
  } else {
    std::vector<std::int64_t> monsters;
    if (!result.right.empty())
      for (const auto& line : result.right.front()) monsters.push_back(line.id);
    p = manualParams(heroes, monsters);
  }
  // Set after the builders, since both of them write PVE.
  p.battleType = result.battleType;
  p.isReplaying = true;
  p.randomRecord = result.randomList;
  p.superRecord = result.superList;
  p.superStarts = result.superStarts;
  return p;
}

ReplayFile readReplay(std::string_view text) {
  ReplayFile file;
  auto json = engine::json::parse(text);
  std::string skipped;
  auto result = json ? BattleResult::fromJson(*json, &skipped) : std::nullopt;
  auto teamOf = [](const ReportTable& table) {
    return table.empty() ? std::size_t{0} : table.front().size();
  };
  // The order of the tests matters: the later ones dereference result, so its absence must be
  // caught first.
  if (!result) {
    file.refused = "it holds no result record";
  } else if (!skipped.empty()) {
    file.refused = "its " + skipped;
  } else if (teamOf(result->left) == 0) {
    file.refused = "its record has no player team";
  } else if (teamOf(result->left) > kTeamBound) {
    file.refused = "its player team has " + std::to_string(teamOf(result->left)) +
                   " units, a line-up holds " + std::to_string(kTeamBound);
  } else if (!result->instancingid && teamOf(result->right) > kTeamBound) {
    file.refused = "its wave has " + std::to_string(teamOf(result->right)) +
                   " units, a harness wave holds " + std::to_string(kTeamBound);
  } else {
    file.params = replayParams(*result);
  }
  return file;
}

HeadlessRun runHeadless(BattleParams params, std::uint32_t seed, long long maxFrames) {
  HeadlessRun run;
  auto* director = engine::Director::getInstance();
  bool ended = false;
  const bool replaying = params.isReplaying.value_or(false);
  // Both callbacks write to locals by reference, so they must not fire once this function has
  // returned.
  params.battleEndCallback = [&](const BattleResult& r) {
    run.result = r;
    ended = true;
  };
  params.replayEndCallback = [&] { ended = true; };
  auto battle = BattleLayer::create();
  battle->setSeed(seed);
  director->getRunningScene()->addChild(battle);
  run.setup = battle->initWithParams(params);
  if (!run.setup || !battle->start()) {
    battle->removeFromParent();
    return run;
  }
  // The limit stops a battle that never ends: the default of 108000 frames is 30 minutes of battle
  // time.
  while (!ended && run.frames < maxFrames) {
    director->step(1.0 / 60);
    ++run.frames;
  }
  // The replay callback carries no result, so the record is fetched from the battle, before it
  // leaves the scene.
  if (replaying && ended) run.result = battle->lastResult();
  run.refused = battle->replayRefusal();
  battle->removeFromParent();
  return run;
}

}  // namespace harness
