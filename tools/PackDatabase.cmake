# thornvale_pack_database(OUTPUT <path in the resources folder> SOURCES <file>...)
#
# Builds a packaged database with packdb into the resources folder beside the executables
# (${THORNVALE_BIN_DIR}), from the sources in the order given, whenever a source or the packer changes.
# Every packed database is part of the target `thornvale_databases`, built by default.
#
#   thornvale_pack_database(OUTPUT Database/GameData
#     SOURCES ${CMAKE_SOURCE_DIR}/content/gamedata/schema.sql ${CMAKE_SOURCE_DIR}/content/gamedata/items.sql)

if(NOT TARGET thornvale_databases)
  add_custom_target(thornvale_databases ALL)
endif()

function(thornvale_pack_database)
  cmake_parse_arguments(PACK "" "OUTPUT" "SOURCES" ${ARGN})
  if(NOT PACK_OUTPUT OR NOT PACK_SOURCES)
    message(FATAL_ERROR "thornvale_pack_database needs OUTPUT and SOURCES")
  endif()
  set(output ${THORNVALE_BIN_DIR}/${PACK_OUTPUT})
  add_custom_command(
    OUTPUT ${output}
    COMMAND packdb --output ${output} ${PACK_SOURCES}
    DEPENDS packdb ${PACK_SOURCES}
    COMMENT "Packing ${PACK_OUTPUT}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "${PACK_OUTPUT}" target_suffix)
  add_custom_target(thornvale_database_${target_suffix} DEPENDS ${output})
  add_dependencies(thornvale_databases thornvale_database_${target_suffix})
endfunction()
