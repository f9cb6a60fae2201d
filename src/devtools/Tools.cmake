# tessora-tools: the developer scenes without a window. Its main lives in src/app beside the
# game's, where the glob of app/ puts it into the game library too; it is taken out again here.
set(TESSORA_TOOLS_MAIN ${CMAKE_SOURCE_DIR}/src/app/tools_main.cpp)
get_target_property(tessora_game_sources tessora_game SOURCES)
list(REMOVE_ITEM tessora_game_sources ${TESSORA_TOOLS_MAIN})
set_property(TARGET tessora_game PROPERTY SOURCES ${tessora_game_sources})

add_executable(tessora-tools ${TESSORA_TOOLS_MAIN})
target_link_libraries(tessora-tools PRIVATE tessora_game)
# Without a settings file the tools use the built-in service and its sample catalogue.
add_dependencies(tessora-tools assets)
if(TARGET tessora_tests)
  # The tests run the tools as a developer does.
  add_dependencies(tessora_tests tessora-tools)
endif()
