# Where the art steps put what they make, and how they tell the archive step about it. Included by
# each art tool folder (each is its own CMake scope).
set(ART_TREE ${TESSORA_ASSET_DIR}/art)          # one folder per archive, laid out as it unpacks
set(ART_STAGING ${TESSORA_ASSET_DIR}/staging)   # filled by the catalogue tool, one folder per archive
set(ART_RESOURCES ${TESSORA_ASSET_DIR}/resources)
set(ART_REVIEW ${TESSORA_ASSET_DIR}/review)
set(ART_ARCHIVES otherAssets assets-HD assets-NHD)

# Records files (absolute, under ${ART_TREE}/<archive>/) that go into an archive.
function(tessora_art_outputs archive)
  set_property(GLOBAL APPEND PROPERTY TESSORA_ART_${archive} ${ARGN})
endfunction()

# Links a tool library into the unit tests once they exist (tests/ is configured after tools/).
function(tessora_link_tests library)
  # A deferred call reads its arguments when it runs, so the name is spelled out now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _tessora_link_tests [[${library}]])")
endfunction()
function(_tessora_link_tests library)
  if(TARGET tessora_tests)
    target_link_libraries(tessora_tests PRIVATE ${library})
  endif()
endfunction()
