# Install rules of the programs. Each program's folder adds its own with one line,
#   kv_install_program(NAME)
# which installs the target NAME into bin/ and its manual, man/NAME.1 (with @KELVANTO_VERSION@
# filled in), gzipped into share/man/man1/.
include(GNUInstallDirs)

# The manual man/NAME.1, installed gzipped and without a time stamp, as Debian packages want it.
function(kv_install_manual name)
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${name}.1 ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${page} ${page}.gz
    DEPENDS ${page}
    COMMENT "Compressing the manual of ${name}"
    VERBATIM)
  add_custom_target(${name}_manual ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

function(kv_install_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  kv_install_manual(${name})
endfunction()
