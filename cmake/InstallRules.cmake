# What "cmake --install" puts under the prefix:
#   bin/                         tessaro, formiva, cadsim
#   share/man/man1/              their man pages
#   share/applications/          the .desktop entries
#   share/doc/tessaro-formiva/   README, settings reference (the operators' help)
#   share/tessaro-formiva/       the language libraries (lang/<language>/MarlevoRC, FormivaRC),
#                                the sample product and target folders, and the demo script
set(TF_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/tessaro-formiva)

install(TARGETS tessaro formiva cadsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES
  ${PROJECT_SOURCE_DIR}/docs/man/tessaro.1
  ${PROJECT_SOURCE_DIR}/docs/man/formiva.1
  ${PROJECT_SOURCE_DIR}/docs/man/cadsim.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES
  ${PROJECT_SOURCE_DIR}/packaging/tessaro.desktop
  ${PROJECT_SOURCE_DIR}/packaging/formiva.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/settings.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/cadsim/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME cadsim.md)

# A language library on this platform is one resource text file holding the string table and
# the dialogs of that language; the Japanese ones are made from the tables of the tree.
set(tf_lang_dir ${CMAKE_CURRENT_BINARY_DIR}/lang/japanese)
file(MAKE_DIRECTORY ${tf_lang_dir})
foreach(pair "tessaro;MarlevoRC" "formiva;FormivaRC")
  list(GET pair 0 program)
  list(GET pair 1 library)
  file(READ ${PROJECT_SOURCE_DIR}/resources/${program}/strings_1041.txt strings)
  file(READ ${PROJECT_SOURCE_DIR}/resources/${program}/dialogs_1041.txt dialogs)
  file(WRITE ${tf_lang_dir}/${library} "${strings}\n${dialogs}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/${program}/strings_1041.txt
    ${PROJECT_SOURCE_DIR}/resources/${program}/dialogs_1041.txt)
endforeach()
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/lang DESTINATION ${TF_SHARE_DIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples DESTINATION ${TF_SHARE_DIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/demo DESTINATION ${TF_SHARE_DIR})
