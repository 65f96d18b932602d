# The browser, built with emscripten: the quiz as a web page. The program is
# pelmora.wasm, which the page's own scripts (web/) load and call for each
# start; build-web/site/ holds everything a static host serves.
target_sources(pelmora_core PRIVATE
  src/app/unforeseen_web.cpp
  src/platform/web/cp932_web.cpp
  src/platform/web/system_text_web.cpp
  src/platform/web/system_web.cpp
)

# The page's sentence file; the boxes are the page's own dialogs, which the
# page shows as it steps through the quiz (app/main_web).
add_library(pelmora_platform STATIC
  src/platform/web/failure_names.cpp
  src/platform/web/help_web.cpp
  src/platform/web/page_file.cpp
)
target_link_libraries(pelmora_platform PUBLIC pelmora_core)

# The quiz's expected failures are values, and the program is built without
# exceptions: no catching code in every call that might throw, no runtime to
# load for it. An unforeseen failure (no memory) stops the program, which
# the page tells. The tests' own code, which does throw, is built with them
# (tests/web/node.cmake).
target_compile_options(pelmora_core PRIVATE -fno-exceptions)
target_compile_options(pelmora_platform PRIVATE -fno-exceptions)

# Two programs: the quiz, and the report of pelmora --check for the authors'
# page, whose code is nearly half of the two and which the quiz's page does
# not load. Each is WebAssembly alone, with no JavaScript of emscripten's:
# the pages load it themselves (web/program.js), giving it the few functions
# it imports (its constructors run by _initialize), its memory among them:
# 16 MiB to begin with, up to 2 GiB (as web/program.js makes it).
set(pelmora_web_options
  -sIMPORTED_MEMORY -sINITIAL_MEMORY=16MB -sALLOW_MEMORY_GROWTH -sMAXIMUM_MEMORY=2GB
  -sEXPORTED_FUNCTIONS=_malloc,_free
  --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/page_imports.js
  --no-entry
)
add_executable(pelmora src/app/main_web.cpp src/app/page_start.cpp)
add_executable(pelmora_check src/app/main_web_check.cpp src/app/page_start.cpp)
foreach(program pelmora pelmora_check)
  target_link_libraries(${program} PRIVATE pelmora_core pelmora_platform)
  target_compile_options(${program} PRIVATE -fno-exceptions)
  set_target_properties(${program} PROPERTIES SUFFIX .wasm)
  target_link_options(${program} PRIVATE ${pelmora_web_options})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/page_imports.js)
endforeach()
set_target_properties(pelmora_check PROPERTIES OUTPUT_NAME pelmora-check)

# The page around the program: the pages, with their scripts and style
# written into them, the sample sentences, the icons, the manifest and the
# service worker, with the programs in site/ of the build folder: what a
# static host serves, and nothing else.
set(web_dir ${CMAKE_BINARY_DIR}/site)
set_target_properties(pelmora pelmora_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_dir})
set(web_copies)
add_custom_command(OUTPUT ${web_dir}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${web_dir}/manifest.webmanifest
  DEPENDS ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)
list(APPEND web_copies ${web_dir}/manifest.webmanifest)
# Each page with its scripts and style inline, so that its first bytes
# start the program's compile and the sentence file's download, allowed by
# their SHA-256 in the page's own security policy; the build fails when an
# inline element of the page is not so allowed.
find_program(PELMORA_NODE node REQUIRED)
set(PELMORA_WEB_INLINE program.js page.js quiz.js check.js pelmora.css)
list(TRANSFORM PELMORA_WEB_INLINE PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE web_inline_sources)
foreach(name index.html check.html)
  add_custom_command(OUTPUT ${web_dir}/${name}
    COMMAND ${PELMORA_NODE} ${CMAKE_SOURCE_DIR}/cmake/web-inline-page.mjs ${CMAKE_SOURCE_DIR}/web/${name} ${web_dir}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${name} ${web_inline_sources} ${CMAKE_SOURCE_DIR}/cmake/web-inline-page.mjs
    VERBATIM)
  list(APPEND web_copies ${web_dir}/${name})
endforeach()
add_custom_command(OUTPUT ${web_dir}/blocked.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/blocked.js ${web_dir}/blocked.js
  DEPENDS ${CMAKE_SOURCE_DIR}/web/blocked.js)
list(APPEND web_copies ${web_dir}/blocked.js)
add_custom_command(OUTPUT ${web_dir}/default.dat
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/default.dat ${web_dir}/default.dat
  DEPENDS ${CMAKE_SOURCE_DIR}/data/default.dat)
add_custom_command(OUTPUT ${web_dir}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/pelmora.svg ${web_dir}/icon.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/data/pelmora.svg)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 192 512)
  add_custom_command(OUTPUT ${web_dir}/icon-${size}.png
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${web_dir}/icon-${size}.png ${CMAKE_SOURCE_DIR}/data/pelmora.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/pelmora.svg)
  list(APPEND web_copies ${web_dir}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${web_dir}/icon-maskable-512.png
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 -o ${web_dir}/icon-maskable-512.png ${CMAKE_SOURCE_DIR}/web/icon-maskable.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/web/icon-maskable.svg)
list(APPEND web_copies ${web_dir}/icon-maskable-512.png)
# Opened from disk, the browser reads no file beside the page but a script:
# each program's WebAssembly once more, as a script that holds it in base64.
find_program(BASE64 base64 REQUIRED)
foreach(program pelmora pelmora-check)
  add_custom_command(OUTPUT ${web_dir}/${program}-wasm.js
    COMMAND ${CMAKE_COMMAND} -DBASE64=${BASE64} -DWASM=${web_dir}/${program}.wasm -DOUTPUT=${web_dir}/${program}-wasm.js
            -P ${CMAKE_SOURCE_DIR}/cmake/web-wasm-script.cmake
    DEPENDS pelmora pelmora_check ${CMAKE_SOURCE_DIR}/cmake/web-wasm-script.cmake)
  list(APPEND web_copies ${web_dir}/${program}-wasm.js)
endforeach()
# The service worker keeps the files of this build: its name for them
# changes with their content.
set(PELMORA_WEB_SHELL index.html check.html manifest.webmanifest pelmora.wasm pelmora-check.wasm blocked.js icon.svg icon-192.png icon-512.png
  icon-maskable-512.png)
add_custom_command(OUTPUT ${web_dir}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js -DOUTPUT=${web_dir}/sw.js -DDIR=${web_dir}
          "-DFILES=${PELMORA_WEB_SHELL}" -P ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  DEPENDS pelmora pelmora_check ${web_copies} ${web_dir}/icon.svg ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  VERBATIM)
set(web_site ${web_copies} ${web_dir}/default.dat ${web_dir}/icon.svg ${web_dir}/sw.js)
add_custom_target(pelmora_page ALL DEPENDS ${web_site})
# What site/ holds: the files above and the programs.
set(web_site_names pelmora.wasm pelmora-check.wasm)
foreach(file ${web_site})
  get_filename_component(name ${file} NAME)
  list(APPEND web_site_names ${name})
endforeach()
add_custom_command(TARGET pelmora_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DDIR=${web_dir} "-DFILES=${web_site_names}" -P ${CMAKE_SOURCE_DIR}/cmake/web-site-prune.cmake
  VERBATIM)

# pelmora-<version>-web.zip: the folder to put on a web host, in a folder of
# its own name, with the read-me for the teacher who puts it there.
set(package_name pelmora-${PROJECT_VERSION}-web)
set(package_dir ${CMAKE_BINARY_DIR}/package/${package_name})
configure_file(${CMAKE_SOURCE_DIR}/web/readme.txt.in ${CMAKE_BINARY_DIR}/readme.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_target(web_package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_dir} ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/readme.txt ${package_dir}/readme.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${package_dir}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${package_name}.zip
  COMMAND ${CMAKE_COMMAND} -E chdir package ${CMAKE_COMMAND} -E tar cf ../${package_name}.zip --format=zip ${package_name}
  DEPENDS pelmora_page
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  VERBATIM)
