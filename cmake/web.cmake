# The browser, built with emscripten: the quiz as a web page. The program is
# pelmora.js with pelmora.wasm, which the page's own scripts (web/) load and
# call for each start; build-web/site/ holds everything a static host serves.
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

# Two programs with one loader each (createPelmora): the quiz, and the
# report of pelmora --check for the authors' page, whose code is nearly half
# of the two and which the quiz's page does not load.
set(pelmora_web_options
  -sMODULARIZE -sEXPORT_NAME=createPelmora
  -sENVIRONMENT=web
  -sFILESYSTEM=0                  # the page hands over the one file the program reads
  -sDYNAMIC_EXECUTION=0           # no eval: the page's security policy forbids it
  -sALLOW_MEMORY_GROWTH
  -sEXPORTED_FUNCTIONS=_malloc,_free
  --no-entry
)
add_executable(pelmora src/app/main_web.cpp src/app/page_start.cpp)
add_executable(pelmora_check src/app/main_web_check.cpp src/app/page_start.cpp)
foreach(program pelmora pelmora_check)
  target_link_libraries(${program} PRIVATE pelmora_core pelmora_platform)
  target_compile_options(${program} PRIVATE -fno-exceptions)
  set_target_properties(${program} PROPERTIES SUFFIX .js)
  target_link_options(${program} PRIVATE ${pelmora_web_options})
endforeach()
set_target_properties(pelmora_check PROPERTIES OUTPUT_NAME pelmora-check)

# The page around the program: the pages, their scripts and style, the
# sample sentences, the icons, the manifest and the service worker, with
# pelmora.js in site/ of the build folder: what a static host serves, and
# nothing else.
set(PELMORA_WEB_SOURCES index.html check.html pelmora.css page.js quiz.js check.js manifest.webmanifest)
set(web_dir ${CMAKE_BINARY_DIR}/site)
set_target_properties(pelmora pelmora_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_dir})
set(web_copies)
foreach(name ${PELMORA_WEB_SOURCES})
  add_custom_command(OUTPUT ${web_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${name} ${web_dir}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${name})
  list(APPEND web_copies ${web_dir}/${name})
endforeach()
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
set(PELMORA_WEB_SHELL ${PELMORA_WEB_SOURCES} pelmora.js pelmora.wasm pelmora-check.js pelmora-check.wasm icon.svg icon-192.png icon-512.png
  icon-maskable-512.png)
add_custom_command(OUTPUT ${web_dir}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js -DOUTPUT=${web_dir}/sw.js -DDIR=${web_dir}
          "-DFILES=${PELMORA_WEB_SHELL}" -P ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  DEPENDS pelmora pelmora_check ${web_copies} ${web_dir}/icon.svg ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  VERBATIM)
add_custom_target(pelmora_page ALL DEPENDS
  ${web_copies} ${web_dir}/default.dat ${web_dir}/icon.svg ${web_dir}/sw.js)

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
