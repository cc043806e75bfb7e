# Writes SITE: the page PAGE as index.html, the manifest, the icons of ICONS
# and the service worker, whose list of files and cache name carry each
# file's SHA-256, so that any change to the site changes the worker.
# Usage: cmake -DPAGE=... -DSOURCE=platform/web -DICONS=... -DSITE=... -P web_site.cmake
set(icons icon-192.png icon-512.png icon-maskable.png apple-touch-icon.png)

file(MAKE_DIRECTORY ${SITE})
file(COPY_FILE ${PAGE} ${SITE}/index.html ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest ONLY_IF_DIFFERENT)
foreach(icon IN LISTS icons)
    file(COPY_FILE ${ICONS}/${icon} ${SITE}/${icon} ONLY_IF_DIFFERENT)
endforeach()

set(entries "")
set(digests "")
foreach(name index.html manifest.webmanifest ${icons})
    file(SHA256 ${SITE}/${name} digest)
    list(APPEND entries "    [\"${name}\", \"${digest}\"]")
    string(APPEND digests "${name} ${digest}\n")
endforeach()
list(JOIN entries ",\n" build_files)
set(build_files "[\n${build_files}\n]")
string(SHA256 build_hash "${digests}")
string(SUBSTRING ${build_hash} 0 16 build_hash)
configure_file(${SOURCE}/service_worker.js ${SITE}/service_worker.js @ONLY)
