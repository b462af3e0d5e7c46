// table_rows: small helpers over looked-up rows: the rows whose cell equals a value (a number
// and its text alike), and a condition lookup's result (one row, a list, or an empty record)
// as a list.
#pragma once

#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace table_rows {

// The rows of a list whose `column` holds `value`, in file order (copies).
engine::json::Value rowsWhere(const engine::json::Value& rows, std::string_view column,
                              double value);
// A lookup result as a list: a list stays, a non-empty row becomes a list of one, anything
// else an empty list.
engine::json::Value asList(const engine::json::Value& result);

// The one row of a table store lookup by condition; an empty object when no row or several
// rows match.
engine::json::Value findOne(std::string_view table, const engine::json::Value& condition);

// Sorts a list by ascending `id`, the rows whose `state` is 2 (claimed) after all others.
void sortClaimedLast(engine::json::Value& rows);

}  // namespace table_rows
