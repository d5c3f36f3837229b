# The game's data files, copied into the build's assets folder (beside the binary), where the game
# and its tests read them: nothing is read from the source tree at run time.
file(GLOB qt_world_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scenes/world/*.json)
set(qt_asset_files "")
foreach(source IN LISTS qt_world_data)
  get_filename_component(name ${source} NAME)
  set(target_file ${PROJECT_BINARY_DIR}/assets/world/${name})
  add_custom_command(OUTPUT ${target_file} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target_file}
                     DEPENDS ${source} COMMENT "Copying ${name} into the assets")
  list(APPEND qt_asset_files ${target_file})
endforeach()
add_custom_target(game_assets ALL DEPENDS ${qt_asset_files})
