# Fails unless every catalog is complete: each po/<code>.po compiles with
# `msgfmt --check --statistics` with no fuzzy and no untranslated message,
# and translates every text of the template made from the sources (msgcmp),
# so a text added to the code without its translations fails here.
#
#   cmake -DPO_DIR=<dir> -DPOT=<ovenrush.pot> -DMSGFMT=<msgfmt> -DMSGCMP=<msgcmp> -P check_catalogs.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB catalogs ${PO_DIR}/*.po)
if(NOT catalogs)
  message(FATAL_ERROR "no catalogs in ${PO_DIR}")
endif()
set(faults 0)
foreach(po IN LISTS catalogs)
  get_filename_component(name ${po} NAME)
  execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${po} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}${err}" stats)
  if(NOT rc EQUAL 0 OR stats MATCHES "fuzzy|untranslated")
    message("${name}: ${stats}")
    math(EXPR faults "${faults} + 1")
  else()
    message("${name}: ${stats}")
  endif()
  execute_process(COMMAND ${MSGCMP} ${po} ${POT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(STRIP "${out}${err}" why)
    message("${name}: texts of the sources without a translation:\n${why}")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} catalog fault(s)")
endif()
message("Every catalog is complete")
