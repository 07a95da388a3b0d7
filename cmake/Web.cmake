# The web build: the game as zantrope.js + zantrope.wasm, its files in zantrope.data, and our
# own page (web/index.html). Configured by `make web` (emscripten's toolchain file, the
# libraries of scripts/install-web-deps on CMAKE_PREFIX_PATH).

set(ZAN_WEB_DIR "${CMAKE_SOURCE_DIR}/web")
set(ZAN_WEB_LINK_OPTIONS
  # The game holds about 30 MB from its first frame on: start with that, grow past it.
  -sINITIAL_MEMORY=64MB
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # Quitting ends the program, which tells the page (and flushes the saves).
  -sEXIT_RUNTIME=1
  -lidbfs.js
  # SDL's audio resumes its context through these; emscripten's own SDL adds them the same way.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ZAN_WEB_DIR}/sdl-library-functions.json"
  # The data package (file_packager) fills the file system through these.
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\",\"FS_createPath\",\"FS_createDataFile\",\"FS_createPreloadedFile\",\"addRunDependency\",\"removeRunDependency\"]"
  --pre-js "${ZAN_WEB_DIR}/pre.js")

set_target_properties(zantrope PROPERTIES SUFFIX ".js" LINK_DEPENDS "${ZAN_WEB_DIR}/pre.js")
target_link_options(zantrope PRIVATE ${ZAN_WEB_LINK_OPTIONS})

# The data packages: the assets, and each font cut down to the characters of our own texts
# (the CJK face alone is 5 MB whole), at the paths that Fonts/fonts.json names; the music
# apart, fetched after the first frame.
file(GLOB_RECURSE ZAN_WEB_ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
file(GLOB_RECURSE ZAN_WEB_TEXT_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
set(ZAN_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/zantrope.data" "${CMAKE_BINARY_DIR}/zantrope.data.js"
         "${CMAKE_BINARY_DIR}/zantrope-music.data" "${CMAKE_BINARY_DIR}/zantrope-music.data.js"
  COMMAND "${ZAN_WEB_DIR}/make-data" "${CMAKE_SOURCE_DIR}/assets" "${ZAN_WEB_FONTS}" "${CMAKE_BINARY_DIR}"
          "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" "${CMAKE_SOURCE_DIR}/src"
  DEPENDS ${ZAN_WEB_ASSET_FILES} ${ZAN_WEB_TEXT_SOURCES} "${ZAN_WEB_DIR}/make-data" "${ZAN_WEB_DIR}/subset-fonts.py"
          "${ZAN_WEB_DIR}/streamed-files"
  COMMENT "Packing the assets and the fonts' subsets for the page")
add_custom_target(web_data ALL DEPENDS "${CMAKE_BINARY_DIR}/zantrope.data")

# A page of web/ copied into the build whenever it changes.
function(zan_web_page target source destination)
  add_custom_command(OUTPUT "${destination}"
    COMMAND ${CMAKE_COMMAND} -E copy "${ZAN_WEB_DIR}/${source}" "${destination}"
    DEPENDS "${ZAN_WEB_DIR}/${source}")
  add_custom_target(${target} ALL DEPENDS "${destination}")
endfunction()
zan_web_page(web_page index.html "${CMAKE_BINARY_DIR}/index.html")

# The yardstick of the first-frame benchmark: the least an SDL program of the same libraries draws.
add_executable(web_minimal "${CMAKE_SOURCE_DIR}/bench/web/MinimalSdl.cpp")
target_link_libraries(web_minimal PRIVATE PkgConfig::SDL2)
set_target_properties(web_minimal PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/minimal")
target_link_options(web_minimal PRIVATE -sENVIRONMENT=web
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ZAN_WEB_DIR}/sdl-library-functions.json")
zan_web_page(web_minimal_page minimal.html "${CMAKE_BINARY_DIR}/minimal/index.html")
