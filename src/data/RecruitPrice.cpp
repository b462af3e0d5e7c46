/*
 * Works out a draw price from one recruit row; the overload taking an id only looks the row up
 * first.
 */
#include "src/data/RecruitPrice.h"

#include "engine/platform/Json.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace RecruitPrice {

std::optional<std::int64_t> drawPrice(const json::Value& recruitRow, int count) {
  if ((count != 1 && count != 10) || !json::has(recruitRow, "costparam")) return std::nullopt;
  std::int64_t one = json::getInt(recruitRow, "costparam");
  // With a costparam of 280, ten draws cost 9 x 280 = 2520.
  return count == 1 ? one : (count - 1) * one;
}

std::optional<std::int64_t> drawPrice(std::int64_t recruitId, int count) {
  return drawPrice(table_rows::findOne("RecruitList", {{"id", recruitId}}), count);
}

}  // namespace RecruitPrice
