# The browser build of pop-arena: pop-arena.html/.js/.wasm/.data, its entry point web/main.cpp, the shipped
# assets preloaded as /assets, the page web/shell.html, saves on the browser's IndexedDB file system.
set_property(TARGET pop-arena PROPERTY SOURCES "${POP_SOURCE_DIR}/web/main.cpp"
                                                "${CMAKE_SOURCE_DIR}/app/common/AllocationCounter.cpp")
set_target_properties(pop-arena PROPERTIES SUFFIX ".html")
set_target_properties(pop-tool PROPERTIES EXCLUDE_FROM_ALL ON)
target_link_options(pop-arena PRIVATE
  -sMINIFY_HTML=0
  # SDL's audio resumes the page's audio context on the first touch or key, through these.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${POP_SOURCE_DIR}/cmake/web/library-functions.json"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
  -lidbfs.js
  "SHELL:--preload-file ${POP_ASSETS_DIR}@/assets"
  # The fonts a desktop takes from its system's packages.
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/assets/Fonts/DejaVuSans.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf@/assets/Fonts/DroidSansFallbackFull.ttf"
  "SHELL:--shell-file ${POP_SOURCE_DIR}/web/shell.html")
set_property(TARGET pop-arena APPEND PROPERTY LINK_DEPENDS "${POP_SOURCE_DIR}/web/shell.html")
