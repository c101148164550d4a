# The browser build's libraries and page. Configured by scripts/build-web.sh with emcmake and
# -DTW_WEB_LIBS=<folder scripts/web-libs.sh printed>; the desktop build never reads this file.
set(TW_WEB_LIBS "" CACHE PATH "Folder of the WebAssembly libraries built by scripts/web-libs.sh (no default)")
# ASYNCIFY lets the desktop loop run as it is, sleeping each frame; the default hands the browser one frame at a
# time (emscripten_set_main_loop), which needs no stack unwinding and makes a smaller, faster module.
option(TW_WEB_ASYNCIFY "Run the main loop under ASYNCIFY instead of the browser's frame callback" OFF)
if(NOT EXISTS "${TW_WEB_LIBS}/.complete")
  message(FATAL_ERROR "TW_WEB_LIBS (${TW_WEB_LIBS}) is not a finished library folder: run scripts/build-web.sh")
endif()

set(TW_CONTENT_AT /content)
# Every C++ file throws and catches (scene data, scenarios), so exceptions are on everywhere. This clang warns
# that its coroutines are the experimental ones (web/compat/coroutine), and about a template's member that
# overrides for one base and not for another (the house ads' destroy), which GCC rightly accepts.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-inconsistent-missing-override)
add_link_options(-fexceptions)

set(W ${TW_WEB_LIBS})
add_library(tw_web_deps INTERFACE)
target_include_directories(tw_web_deps SYSTEM INTERFACE
  ${CMAKE_SOURCE_DIR}/web/compat ${W}/include/SDL2 ${W}/include ${W}/include/stb ${W}/include/imgui
  ${W}/include/bullet ${W}/include/recastnavigation)
target_compile_definitions(tw_web_deps INTERFACE $<$<BOOL:${TW_WEB_ASYNCIFY}>:TW_WEB_ASYNCIFY>)
target_link_libraries(tw_web_deps INTERFACE
  ${W}/lib/libSDL2_mixer.a ${W}/lib/libSDL2.a ${W}/lib/libimgui.a
  ${W}/lib/libBulletDynamics.a ${W}/lib/libBulletCollision.a ${W}/lib/libLinearMath.a
  ${W}/lib/libDetourCrowd.a ${W}/lib/libDetour.a ${W}/lib/libRecast.a
  ${W}/lib/libsqlite3.a ${W}/lib/libheaderimpl.a)
set(TW_PLATFORM_DEPS tw_web_deps)

# tarnwick.html/.js/.wasm/.data: the page, its loader, the game and the packed content/, with the page's
# manifest, icons and offline worker beside them.
function(tw_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(flags
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # SDL 2.26's audio calls two runtime functions this emscripten does not include by itself.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    --preload-file ${CMAKE_SOURCE_DIR}/content@/content --exclude-file ${CMAKE_SOURCE_DIR}/content/web)
  if(TW_WEB_ASYNCIFY)
    list(APPEND flags -sASYNCIFY)
  endif()
  target_link_options(${target} PRIVATE ${flags})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=$<TARGET_FILE_DIR:${target}>
            -P ${CMAKE_SOURCE_DIR}/web/finish-page.cmake)
endfunction()
