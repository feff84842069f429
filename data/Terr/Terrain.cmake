# The terrain of the default data set: the tiles "Terr\NNN" drawn by tiles.py, the continent icons
# drawn by icons.py, and each continent's text map data/Terr/<id>.txt built by tools/ovmap into the
# terrain file "Terr\<id>.ovmap" (the text maps themselves stay out of the device).
set(terr_dir ${CMAKE_CURRENT_SOURCE_DIR}/Terr)

orvane_generated_pictures(device_terrain_tiles SCRIPT ${terr_dir}/tiles.py
                          DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Img/Army/svgkit.py ${CMAKE_CURRENT_SOURCE_DIR}/ov/Army.ini
                          OUTPUT_DIR ${device}/Terr)
file(GLOB continent_maps CONFIGURE_DEPENDS ${terr_dir}/*.txt)
orvane_generated_pictures(device_continent_icons SCRIPT ${terr_dir}/icons.py
                          DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Img/Army/svgkit.py ${continent_maps}
                          OUTPUT_DIR ${device}/Img)

set(terrain_files)
foreach(map ${continent_maps})
  get_filename_component(id ${map} NAME_WE)
  set(out ${device}/Terr/${id}.ovmap)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${device}/Terr
    COMMAND $<TARGET_FILE:ovmap> ${map} ${out}
    DEPENDS ${map} ovmap
    COMMENT "Terrain file Terr/${id}.ovmap" VERBATIM)
  list(APPEND terrain_files ${out})
endforeach()
add_custom_target(device_terrain_files ALL DEPENDS ${terrain_files})
