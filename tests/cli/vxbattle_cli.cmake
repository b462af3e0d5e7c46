# The vxbattle command line: one seed and stage give the same record twice, its replay gives it
# again (also past a story), a record with a super start no replay can meet, a super list or
# starts it cannot play as recorded or a team past a line-up's bound is refused (2), the store's
# refusal of a missing player shows once, the default hero wins against an empty wave at once, a
# stage without waves is refused (1) and a bad option is refused (2). Run with -DVXBATTLE=<program> -DOUT=<scratch folder>.
file(MAKE_DIRECTORY "${OUT}")

function(run_battle rc_var out_var)
  execute_process(COMMAND "${VXBATTLE}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

run_battle(rc first --stage 3 --seed 7)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--stage 3 --seed 7 gave ${rc}")
endif()
run_battle(rc second --stage 3 --seed 7)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of one seed differ:\n${first}\n${second}")
endif()
string(JSON result GET "${first}" result)
file(WRITE "${OUT}/stage3.json" "${first}")
run_battle(rc replayed --replay "${OUT}/stage3.json")
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL first)
  message(FATAL_ERROR "the replay differs (${rc}):\n${first}\n${replayed}")
endif()

# Stage 17 has a story before monster 304's super: the replay meets the super's start.
run_battle(rc story --stage 17 --seed 7)
string(JSON start GET "${story}" superStarts right 304 0)
file(WRITE "${OUT}/stage17.json" "${story}")
run_battle(rc replayed --replay "${OUT}/stage17.json")
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL story)
  message(FATAL_ERROR "the replay of stage 17 differs (${rc}):\n${story}\n${replayed}")
endif()
# A replay of `record` is refused (2) with a reason that `pattern` matches, and prints nothing.
function(expect_refused name record pattern)
  file(WRITE "${OUT}/refused.json" "${record}")
  execute_process(COMMAND "${VXBATTLE}" --replay "${OUT}/refused.json"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "refused: ${pattern}")
    message(FATAL_ERROR "${name} gave ${rc}: ${out}\n${err}")
  endif()
endfunction()

# A start no replay can meet is refused (2) with a message, never played without its super.
foreach(bad wave=9 update=-5 update=1e300 update=10 decided=false)
  string(REPLACE "=" ";" pair "${bad}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  string(JSON changed SET "${story}" superStarts right 304 0 ${key} ${value})
  expect_refused("a super start with ${key} ${value}" "${changed}"
    "the record's super start 1 of right hero 304")
endforeach()

# A record whose super list or starts cannot be played as recorded, or whose team no line-up
# holds, is refused (2) with the reason: never played with a super fewer, its starts ignored.
set(start "{\"wave\":3,\"update\":900,\"decided\":true}")
set(of304 "of right hero 304")

string(JSON r SET "${story}" superList right 304 0 999)
expect_refused("a super time its start does not meet" "${r}"
  "the record's super time 1 ${of304} .999.: the replay started it at")
string(JSON r SET "${story}" superList right 304 0 -3)
expect_refused("a super time below 0" "${r}"
  "the record's super time 1 ${of304} .-3.: no clock of a wave reads it")
string(JSON r REMOVE "${story}" superStarts)
string(JSON r SET "${r}" superList right 304 0 999)
expect_refused("a super time without starts that no clock meets" "${r}"
  "the record's super time 1 ${of304} .999.: the replay ended before the super started at it")
string(JSON r SET "${story}" superList right 304 1 30)
expect_refused("an extra super time without a start" "${r}"
  "the record's right hero 304 has 2 super times and 1 super start")
string(JSON r SET "${story}" superStarts right 304 1 "${start}")
expect_refused("an extra start" "${r}"
  "the record's right hero 304 has 1 super time and 2 super starts")
string(JSON r SET "${story}" superStarts right 302 "[${start}]")
expect_refused("a start for a monster of the battle that cast no super" "${r}"
  "the record's right hero 302 has 0 super times and 1 super start")
string(JSON r SET "${story}" superStarts left "{\"999\":[${start}]}")
expect_refused("a start for a hero not in the battle" "${r}"
  "the record's left hero 999 has 0 super times and 1 super start")
string(JSON r REMOVE "${story}" superStarts right 304 0 update)
expect_refused("a start without update" "${r}" "its superStarts: item 1 ${of304} is no start")
string(JSON r SET "${story}" superStarts right 304 0 5)
expect_refused("a start that is no object" "${r}" "its superStarts: item 1 ${of304} is no start")
string(JSON r REMOVE "${story}" superList)
expect_refused("starts without any super list" "${r}"
  "the record's right hero 304 has 0 super times and 1 super start")
string(JSON r SET "${story}" superList right 304 0 "\"soon\"")
expect_refused("a super time that is no number" "${r}" "its superList: item 1 ${of304} is no number")
# A team past what a line-up holds is refused before any unit is built.
string(JSON hero GET "${story}" left 0 0)
string(REPEAT "${hero}," 9999 heroes)
string(JSON r SET "${story}" left 0 "[${heroes}${hero}]")
expect_refused("a player team of 10,000 units" "${r}"
  "its player team has 10000 units, a line-up holds 5")
string(JSON r SET "${story}" left "[]")
expect_refused("a record without a player team" "${r}" "its record has no player team")
expect_refused("a file holding an empty object" "{}" "its record has no player team")
expect_refused("a file holding no object" "[1]" "it holds no result record")

# Without a player, the local store refuses its user id once for the whole battle.
execute_process(COMMAND "${VXBATTLE}" --heroes 28,34,50,7,3 --stage 3 --seed 7
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "local store: unusable user id" said "${err}")
list(LENGTH said times)
if(NOT rc EQUAL 0 OR NOT times EQUAL 1)
  message(FATAL_ERROR "five heroes gave ${rc} and the store's refusal ${times} times:\n${err}")
endif()

run_battle(rc empty --heroes 1 --seed 1)
string(JSON result GET "${empty}" result)
string(JSON cost GET "${empty}" battleCostTime)
if(NOT rc EQUAL 0 OR NOT result EQUAL 1 OR NOT cost EQUAL 0)
  message(FATAL_ERROR "hero 1 against an empty wave: ${rc} ${empty}")
endif()
# A record without a stage fights its one wave: one past what a harness wave holds is refused.
string(JSON monster GET "${story}" right 0 0)
string(REPEAT "${monster}," 5 monsters)
string(JSON r SET "${empty}" right 0 "[${monsters}${monster}]")
expect_refused("a wave of six monsters" "${r}" "its wave has 6 units, a harness wave holds 5")

run_battle(rc none --stage 9 --seed 1)
if(NOT rc EQUAL 1 OR NOT none STREQUAL "")
  message(FATAL_ERROR "a stage without waves gave ${rc}: ${none}")
endif()
run_battle(rc bad --frobnicate)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a bad option gave ${rc}")
endif()
