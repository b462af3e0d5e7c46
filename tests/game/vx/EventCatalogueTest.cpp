// The bus carries several families of names; a name shared by two of them would deliver one
// family's events to the other's listeners.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/EventName.h"
#include "src/init/CustomEvent.h"
#include "src/vx/PlainEventName.h"
#include "src/vx/RedPointName.h"

namespace {

// A set keeps one copy of a repeated name while total counts both, so a name shared by two
// families, or listed twice in one, leaves names.size() below total.
TEST(EventCatalogue, NamesAreDistinctAcrossFamilies) {
  std::set<std::string_view> names;
  std::size_t total = 0;
  for (const auto& family :
       {std::vector<std::string_view>(CUSTOM_EVENT::kAll.begin(), CUSTOM_EVENT::kAll.end()),
        std::vector<std::string_view>(EventName::kAll.begin(), EventName::kAll.end()),
        std::vector<std::string_view>(PlainEventName::kAll.begin(), PlainEventName::kAll.end())}) {
    names.insert(family.begin(), family.end());
    total += family.size();
  }
  EXPECT_EQ(names.size(), total);
  // These counts are fixed by hand: adding or removing a name in either list means changing the
  // number here too.
  EXPECT_EQ(CUSTOM_EVENT::kAll.size(), 57u);
  EXPECT_EQ(PlainEventName::kAll.size(), 8u);

  // Red point names are checked among themselves, so one may equal an event name.
  std::set<std::string_view> points(RedPointName::kAll.begin(), RedPointName::kAll.end());
  EXPECT_EQ(points.size(), RedPointName::kAll.size());
  EXPECT_EQ(RedPointName::friend_, "friend");
}

TEST(EventCatalogue, PerHeroNamesDifferByHero) {
  EXPECT_NE(EVENT_NAME_BATTLE_CLEAR_MP(1), EVENT_NAME_BATTLE_CLEAR_MP(11));
  EXPECT_NE(EVENT_NAME_BATTLE_AVATAR_GRAY(12), EVENT_NAME_BATTLE_AVATAR_BUTTON(12));
  // With a start position of 0, rfind can match at index 0 alone, which makes this a prefix test.
  EXPECT_EQ(EVENT_NAME_REFRESH_HERO_PERCENTAGE(7).rfind("event_name_refresh_hero_percentage", 0),
            0u);
}

}  // namespace
