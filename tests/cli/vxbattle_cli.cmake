# The vxbattle command line: one seed and stage give the same record twice, its replay gives it
# again (also past a story), a record with a super start no replay can meet is refused (2), the
# default hero wins against an empty wave at once, a stage without waves is refused (1) and a bad
# option is refused (2). Run with -DVXBATTLE=<program> -DOUT=<scratch folder>.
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
# A start no replay can meet is refused (2) with a message, never played without its super.
foreach(bad wave=9 update=-5 update=1e300 update=10 decided=false)
  string(REPLACE "=" ";" pair "${bad}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  string(JSON changed SET "${story}" superStarts right 304 0 ${key} ${value})
  file(WRITE "${OUT}/bad.json" "${changed}")
  execute_process(COMMAND "${VXBATTLE}" --replay "${OUT}/bad.json"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "refused: the record's super start 1 of right hero 304")
    message(FATAL_ERROR "a super start with ${key} ${value} gave ${rc}: ${out}\n${err}")
  endif()
endforeach()

run_battle(rc empty --heroes 1 --seed 1)
string(JSON result GET "${empty}" result)
string(JSON cost GET "${empty}" battleCostTime)
if(NOT rc EQUAL 0 OR NOT result EQUAL 1 OR NOT cost EQUAL 0)
  message(FATAL_ERROR "hero 1 against an empty wave: ${rc} ${empty}")
endif()

run_battle(rc none --stage 9 --seed 1)
if(NOT rc EQUAL 1 OR NOT none STREQUAL "")
  message(FATAL_ERROR "a stage without waves gave ${rc}: ${none}")
endif()
run_battle(rc bad --frobnicate)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a bad option gave ${rc}")
endif()
