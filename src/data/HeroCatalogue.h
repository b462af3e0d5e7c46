// HeroCatalogue: the hero catalogue's sort modes and sections, from the Introduction rows and
// the heroes' qualities in HeroFoundationList (row N is hero N).
#pragma once

#include <vector>

#include "engine/platform/JsonFwd.h"

struct CatalogueSection {
  int group = 0;
  std::vector<int> heroIds;  // quality descending, then id ascending
};

class HeroCatalogue {
 public:
  // The number of sort modes: `mode1class`, `mode2class` ... on the first row, up to the first
  // empty cell.
  static int modeCount(const engine::json::Value& introRows);

  // The sections of sort mode `mode`: one per group number that holds a hero, in group order.
  static std::vector<CatalogueSection> sections(const engine::json::Value& introRows,
                                                const engine::json::Value& foundationRows,
                                                int mode);
};
