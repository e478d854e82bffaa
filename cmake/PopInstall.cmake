# Install layout of a desktop game (GNUInstallDirs): the executables in bin, the shipped assets in
# share/pop-arena/assets, and the desktop entry, icons and AppStream metadata where desktops look.
include(GNUInstallDirs)

set(POP_APP_ID "com.poparena.game")
set(POP_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/pop-arena")

# The executables find the installed assets relative to themselves, so a moved prefix still works.
file(RELATIVE_PATH POP_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/pop-arena/assets")
foreach(target pop-arena pop-tool)
  target_compile_definitions(${target} PRIVATE POP_INSTALLED_ASSETS="${POP_INSTALLED_ASSETS}")
endforeach()

install(TARGETS pop-arena RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Game)
# The developer tool reads and checks the installed data; packagers may split it off.
install(TARGETS pop-tool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Development)

install(DIRECTORY "${POP_ASSETS_DIR}/" DESTINATION "${POP_INSTALL_DATADIR}/assets" COMPONENT Game
        PATTERN "README.md" EXCLUDE)

set(POP_DIST_DIR "${POP_SOURCE_DIR}/dist")
install(FILES "${POP_DIST_DIR}/${POP_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
        COMPONENT Game)
configure_file("${POP_DIST_DIR}/${POP_APP_ID}.metainfo.xml" "${PROJECT_BINARY_DIR}/dist/${POP_APP_ID}.metainfo.xml"
               @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/dist/${POP_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
        COMPONENT Game)
install(DIRECTORY "${POP_DIST_DIR}/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" COMPONENT Game)
