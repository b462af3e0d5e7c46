/*
 * Turns a caravan row's numbered cells into typed conditions and one flat reward list, dropping
 * cells that say nothing usable.
 */
#include "src/data/EscortTables.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/data/IdList.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace EscortTables {

std::vector<Condition> conditions(const json::Value& caravanRow) {
  std::vector<Condition> out;
  for (int n = 1; n <= 4; ++n) {
    std::string index = std::to_string(n);
    auto code = cellText::wholeNumber<int>(json::toText(json::member(caravanRow, "type" + index)));
    const auto& valueCell = json::member(caravanRow, "typeCan" + index);
    // A bad or unused pair is skipped without ending the loop, so type3 still counts when type2 is
    // empty. The results follow the column numbers.
    if (!code || *code < 1 || *code > 4) continue;
    Condition c;
    c.code = *code;
    // Code 4 reads its cell as a list of hero ids, the other codes as one whole number; a
    // condition left with no hero or a zero value is dropped.
    if (c.code == 4) {
      for (std::int64_t id : IdList::ids(valueCell)) {
        if (id != 0) c.heroes.push_back(id);
      }
      if (c.heroes.empty()) continue;
    } else {
      c.value = cellText::wholeNumber(json::toText(valueCell)).value_or(0);
      if (c.value == 0) continue;
    }
    out.push_back(std::move(c));
  }
  return out;
}

RewardList rewards(const json::Value& caravanRow) {
  RewardList out;
  for (int n = 1; n <= 4; ++n) {
    for (const auto& e :
         RewardString::decodeF1(json::member(caravanRow, "reward" + std::to_string(n)))) {
      out.push_back(e);
    }
  }
  return out;
}

json::Value caravan(std::int64_t caravanId) {
  return table_rows::findOne("YunBiao", {{"id", caravanId}});
}

}  // namespace EscortTables
