# FLTK and the small X extension libraries it and the bar use, linked from their archives
# (Debian's -dev packages ship them) rather than as shared objects: every shared object a program
# loads adds to its start-up, and each one more makes every later symbol look-up longer. Xlib,
# fontconfig and FreeType stay shared, and so the package's dependencies still come from them.
set(KV_X_ARCHIVE_NAMES fltk Xft Xrender Xcursor Xfixes Xinerama Xext Xi XRes)
set(KV_X_ARCHIVES)
foreach(name ${KV_X_ARCHIVE_NAMES})
  find_library(KV_${name}_ARCHIVE NAMES lib${name}.a)
  if(NOT KV_${name}_ARCHIVE)
    message(FATAL_ERROR "lib${name}.a is missing: install its -dev package (scripts/setup.sh)")
  endif()
  list(APPEND KV_X_ARCHIVES ${KV_${name}_ARCHIVE})
endforeach()
find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)

# The archives call each other in no fixed order, so the linker reads them as one group.
list(JOIN KV_X_ARCHIVES "," KV_X_ARCHIVE_LIST)
add_library(kv_fltk INTERFACE)
target_include_directories(kv_fltk INTERFACE ${FLTK_INCLUDE_DIR})
target_link_libraries(kv_fltk INTERFACE "$<LINK_GROUP:RESCAN,${KV_X_ARCHIVE_LIST}>"
  Fontconfig::Fontconfig Freetype::Freetype X11::X11 Threads::Threads ${CMAKE_DL_LIBS} m)
