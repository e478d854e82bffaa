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

# The install, checked as a player meets it: a temporary prefix shared by the checks.
if(POP_BUILD_TESTS)
  set(install_test "${POP_SOURCE_DIR}/tests/install/install_test.sh")
  set(install_work "${PROJECT_BINARY_DIR}/install-test")
  add_test(NAME install.setup COMMAND "${install_test}" setup "${install_work}" "${PROJECT_BINARY_DIR}"
                                      "${CMAKE_COMMAND}")
  add_test(NAME install.cleanup COMMAND "${install_test}" cleanup "${install_work}")
  set_tests_properties(install.setup PROPERTIES FIXTURES_SETUP pop_install)
  set_tests_properties(install.cleanup PROPERTIES FIXTURES_CLEANUP pop_install)
  foreach(check game desktop metainfo)
    add_test(NAME install.${check} COMMAND "${install_test}" ${check} "${install_work}")
    set_tests_properties(install.${check} PROPERTIES FIXTURES_REQUIRED pop_install SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
endif()
