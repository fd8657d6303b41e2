# FLTK, the X extension libraries it and the bar use, and the font stack under them (fontconfig,
# FreeType and what those read files with), linked from their archives (Debian's -dev packages
# ship them) rather than as shared objects: every shared object a program loads adds to its
# start-up, and each one more makes every later symbol look-up longer. Xlib and its transport
# stay shared.
set(KV_STATIC_ARCHIVE_NAMES
  fltk Xft Xrender Xcursor Xfixes Xinerama Xext Xi XRes Xtst
  fontconfig freetype png16 brotlidec brotlicommon expat z)
set(KV_STATIC_ARCHIVES)
foreach(name ${KV_STATIC_ARCHIVE_NAMES})
  find_library(KV_${name}_ARCHIVE NAMES lib${name}.a)
  if(NOT KV_${name}_ARCHIVE)
    message(FATAL_ERROR "lib${name}.a is missing: install its -dev package (scripts/setup.sh)")
  endif()
  list(APPEND KV_STATIC_ARCHIVES ${KV_${name}_ARCHIVE})
endforeach()
find_package(Threads REQUIRED)

# The archives call each other in no fixed order, so the linker reads them as one group, and
# whatever uses fontconfig links that one group too: a second, shared fontconfig would read the
# configuration once more.
list(JOIN KV_STATIC_ARCHIVES "," KV_STATIC_ARCHIVE_LIST)
add_library(kv_linked_in INTERFACE)
target_link_libraries(kv_linked_in INTERFACE "$<LINK_GROUP:RESCAN,${KV_STATIC_ARCHIVE_LIST}>"
  X11::X11 Threads::Threads ${CMAKE_DL_LIBS} m)

add_library(kv_fltk INTERFACE)
target_include_directories(kv_fltk INTERFACE ${FLTK_INCLUDE_DIR})
target_link_libraries(kv_fltk INTERFACE kv_linked_in)
