# Puts the page's manifest, icons and offline worker beside the built page, the worker stamped with a version
# made from the built files, so that each new build replaces the cached copy.
#   cmake -DSOURCE=<repository> -DOUT=<build folder> -P finish-page.cmake
file(MD5 ${OUT}/tarnwick.wasm wasm)
file(MD5 ${OUT}/tarnwick.data data)
file(MD5 ${OUT}/tarnwick.js script)
string(MD5 version "${wasm}${data}${script}")
string(SUBSTRING ${version} 0 12 TW_WEB_VERSION)
configure_file(${SOURCE}/web/sw.js ${OUT}/sw.js @ONLY)
configure_file(${SOURCE}/web/manifest.webmanifest ${OUT}/manifest.webmanifest COPYONLY)
foreach(size 192 512)
  configure_file(${SOURCE}/content/web/icon-${size}.png ${OUT}/icon-${size}.png COPYONLY)
endforeach()
