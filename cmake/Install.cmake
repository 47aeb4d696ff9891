# `cmake --install` lays the game out as a desktop expects it: the program in bin/, which finds its assets in
# share/quendel/assets (where the engine looks when there are none beside it), and a menu entry with the icon.
set(INSTALLED_ASSET_DIR share/quendel/assets)
install(TARGETS quendel RUNTIME DESTINATION bin)

# The build's asset folder links to what is written by hand; the links would point nowhere once installed.
foreach(folder ${LINKED_ASSET_FOLDERS})
  install(DIRECTORY ${ASSET_SOURCE_DIR}/${folder} DESTINATION ${INSTALLED_ASSET_DIR})
  list(APPEND linked_patterns PATTERN ${folder} EXCLUDE)
endforeach()
install(DIRECTORY ${ASSET_DIR}/ DESTINATION ${INSTALLED_ASSET_DIR} ${linked_patterns})

install(FILES ${ASSET_SOURCE_DIR}/art/icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME quendel.svg)
# Written at install time, so that the entry names the program where it was put, even with --prefix.
install(CODE [[
  file(CONFIGURE OUTPUT "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/quendel.desktop" CONTENT
"[Desktop Entry]
Type=Application
Name=Quendel
GenericName=Quiz and pin board game
Comment=Answer questions, drop balls through the pins and pick the right case
Exec=${CMAKE_INSTALL_PREFIX}/bin/quendel
Icon=quendel
Terminal=false
Categories=Game;
")
  message(STATUS "Installing: $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/quendel.desktop")
]])
