// The fuzz targets: each hands one input of outside bytes to the code that meets such bytes in
// the client (the socket stream, replies, table files, cells, markups, asset descriptors). The
// same entry points serve libFuzzer (tests/fuzz/FuzzMain.cpp) and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace vxfuzz {

struct FuzzTarget {
  std::string_view name;  // also the folder of its corpus and saved crashes
  void (*run)(std::string_view input);
};

// Every target, in a fixed order.
std::span<const FuzzTarget> targets();
const FuzzTarget* findTarget(std::string_view name);

// Once per process: the shipped static tables are loaded.
void prepareProcess();
// Before each input: the game's stores and the engine start clean again, as in a test, with an
// empty running scene (the tables stay).
void resetBetweenInputs();
// The scratch directory of this process (removed at exit).
const std::filesystem::path& scratchDir();

// Runs one input through a target with the reset before it.
void runOne(const FuzzTarget& target, std::string_view input);

// The targets (one per group of entry points).
void socketStream(std::string_view input);
void socketMessage(std::string_view input);
void httpReply(std::string_view input);
void screenReply(std::string_view input);
void tableFile(std::string_view input);
void tableCells(std::string_view input);
void richText(std::string_view input);
void skeletonDescriptor(std::string_view input);
void bitmapFont(std::string_view input);
void particleFile(std::string_view input);

// The first byte of an input as a choice among `count`, and the rest of the input.
std::size_t choose(std::string_view& input, std::size_t count);

}  // namespace vxfuzz
