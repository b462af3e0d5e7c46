// One image as the texture cache holds it: the size every sprite of it takes, and either the
// decoded pixels of a real file or the colour and caption of a stand-in drawn in its place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  std::string path;  // the asset path in normal form, the cache's key
  int width = 0;
  int height = 0;
  // A stand-in for an image listed in the placeholder manifest whose file is absent.
  bool placeholder = false;
  // A stand-in drawn as its frame only: it stands for a frame, ring or highlight that lies over
  // other images, so what lies under it stays in view.
  bool outline = false;
  std::array<std::uint8_t, 4> colour{255, 255, 255, 255};  // RGBA; a stand-in's fill
  std::string caption;                                     // a stand-in's text: the file name
  std::vector<std::uint8_t> pixels;  // a real image: RGBA rows, top first, width * 4 bytes each
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
