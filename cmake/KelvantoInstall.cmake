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

# The programs' own shared modules (opened with dlopen when first wanted) live in Debian's
# private folder of a package's libraries, under the multiarch one: the loader never searches
# it, so the package needs no ldconfig run either. In the build they land beside the programs.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(KV_PRIVATE_LIB_RELATIVE lib/${CMAKE_LIBRARY_ARCHITECTURE}/kelvanto)
else()
  set(KV_PRIVATE_LIB_RELATIVE ${CMAKE_INSTALL_LIBDIR}/kelvanto)
endif()

#   kv_private_module(NAME MAP SOURCES...)
# builds the module NAME.so exporting only what the version script MAP names, every symbol
# resolved at its link, and installs it into the private folder.
function(kv_private_module name map)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--version-script=${map})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
  install(TARGETS ${name} LIBRARY DESTINATION ${KV_PRIVATE_LIB_RELATIVE}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
