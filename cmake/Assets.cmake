# The programs read one folder, "assets" beside them: links to what is written by hand, and what the build makes.
set(ASSET_SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets)
set(ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${ASSET_DIR}/fonts)
add_custom_target(assets ALL)

# Makes the folder `source` of the repository appear at `link`, so that an edit needs no build.
function(link_folder source link)
  cmake_path(GET link PARENT_PATH parent)
  file(RELATIVE_PATH target ${parent} ${source})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()

set(LINKED_ASSET_FOLDERS GameAssets StandIns art translations)
foreach(folder ${LINKED_ASSET_FOLDERS})
  link_folder(${ASSET_SOURCE_DIR}/${folder} ${ASSET_DIR}/${folder})
endforeach()

# Richer content than the game ships with: an asset overlay for the gallery and the tests.
link_folder(${PROJECT_SOURCE_DIR}/tools/gallery/sample ${CMAKE_BINARY_DIR}/sample)

foreach(font LeagueSpartan-ExtraBold Inter-SemiBold Inter-Bold)
  find_file(FONT_${font} ${font}.otf PATHS /usr/share/fonts/opentype PATH_SUFFIXES league-spartan inter REQUIRED)
  file(COPY_FILE ${FONT_${font}} ${ASSET_DIR}/fonts/${font}.otf ONLY_IF_DIFFERENT)
endforeach()
