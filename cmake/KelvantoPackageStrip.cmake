# Run by CPack on the staged files before it makes the package: the programs lose the sections
# Debian's own packaging strips as well (dh_strip), the compilers' names and versions in .comment
# and .note, beyond the symbols CPack's own stripping removes.
set(kv_root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB_RECURSE kv_programs "${kv_root}/bin/*" "${kv_root}/libexec/*")
foreach(program IN LISTS kv_programs)
  file(READ "${program}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
