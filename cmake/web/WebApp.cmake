# The web build's program: build-web/ gets our page (index.html), volleyrun.js, volleyrun.wasm
# and volleyrun.data (the content and the two fonts, at the paths the game reads them from).

set(VR_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/src/platform/web/page)
set(VR_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

add_executable(volleyrun ${VR_WEB_APP_SOURCES})
target_link_libraries(volleyrun PRIVATE vr_app_support vr_platform_web)
set_target_properties(volleyrun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")

# emscripten's JS helpers the program calls from its own page code (their names start with a
# dollar sign, which no build tool passes through unharmed: they go in a file).
file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json
     "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")
set(web_link_options
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(font ${VR_WEB_FONTS})
  list(APPEND web_link_options "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(volleyrun PRIVATE ${web_link_options})

# The content is packed at link time: a changed level must relink.
file(GLOB_RECURSE vr_content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET volleyrun APPEND PROPERTY LINK_DEPENDS ${vr_content_files})

# Copied when configuring; an edited page makes the next build configure again.
configure_file(${VR_WEB_PAGE_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
