# Turning data sources into device files: SVG pictures into S16 sprites, UTF-8 texts that the game
# reads as UTF-16 into UTF-16 LE with a byte-order mark, other text files copied.

find_program(ORVANE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ORVANE_ICONV iconv REQUIRED)

# orvane_device_files(target SOURCE_DIR dir OUTPUT_DIR dir): a target that builds every source below
# SOURCE_DIR into the same place below OUTPUT_DIR:
#   name.svg       -> name.s16 (rasterised, then converted by tools/s16 into device orientation)
#   name.utf16.txt -> name.txt (UTF-16 LE with a byte-order mark)
#   name.txt, name.ini, name.CFG -> copied unchanged
function(orvane_device_files target)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;OUTPUT_DIR" "" ${ARGN})
  set(outputs)
  file(GLOB_RECURSE pictures CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR} ${ARG_SOURCE_DIR}/*.svg)
  foreach(rel ${pictures})
    string(REGEX REPLACE "\\.svg$" "" stem ${rel})
    set(png ${CMAKE_CURRENT_BINARY_DIR}/${target}-png/${stem}.png)
    set(out ${ARG_OUTPUT_DIR}/${stem}.s16)
    get_filename_component(pngDir ${png} DIRECTORY)
    get_filename_component(outDir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${pngDir} ${outDir}
      COMMAND ${ORVANE_RSVG_CONVERT} -o ${png} ${ARG_SOURCE_DIR}/${rel}
      COMMAND $<TARGET_FILE:s16> encode --kind alpha ${png} ${out}
      DEPENDS ${ARG_SOURCE_DIR}/${rel} s16
      COMMENT "Picture ${stem}" VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR}
       ${ARG_SOURCE_DIR}/*.txt ${ARG_SOURCE_DIR}/*.ini ${ARG_SOURCE_DIR}/*.CFG)
  list(FILTER texts EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
  foreach(rel ${texts})
    if(rel MATCHES "\\.utf16\\.txt$")
      string(REGEX REPLACE "\\.utf16\\.txt$" ".txt" outRel ${rel})
      set(out ${ARG_OUTPUT_DIR}/${outRel})
      get_filename_component(outDir ${out} DIRECTORY)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outDir}
        COMMAND sh -c "printf '\\377\\376' > \"$1.tmp\" && ${ORVANE_ICONV} -f UTF-8 -t UTF-16LE \"$0\" >> \"$1.tmp\" && mv \"$1.tmp\" \"$1\""
                ${ARG_SOURCE_DIR}/${rel} ${out}
        DEPENDS ${ARG_SOURCE_DIR}/${rel}
        COMMENT "Text ${outRel} as UTF-16" VERBATIM)
    else()
      set(out ${ARG_OUTPUT_DIR}/${rel})
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${ARG_SOURCE_DIR}/${rel} ${out}
        DEPENDS ${ARG_SOURCE_DIR}/${rel}
        COMMENT "Copy ${rel}" VERBATIM)
    endif()
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
