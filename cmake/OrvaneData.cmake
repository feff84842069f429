# Turning data sources into device files: SVG pictures into S16 sprites, UTF-8 texts that the game
# reads as UTF-16 into UTF-16 LE with a byte-order mark, other text files copied.

find_program(ORVANE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ORVANE_ICONV iconv REQUIRED)
find_program(ORVANE_PYTHON python3 REQUIRED)

# _orvane_svg_picture(svg stem PNG_DIR dir OUTPUT_DIR dir): a build step rasterising `svg` and
# converting it into the S16 sprite OUTPUT_DIR/<stem>.s16 (in device orientation, with tools/s16);
# `outVar` receives the sprite's path.
function(_orvane_svg_picture svg stem outVar)
  cmake_parse_arguments(ARG "" "PNG_DIR;OUTPUT_DIR" "" ${ARGN})
  set(png ${ARG_PNG_DIR}/${stem}.png)
  set(out ${ARG_OUTPUT_DIR}/${stem}.s16)
  get_filename_component(pngDir ${png} DIRECTORY)
  get_filename_component(outDir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pngDir} ${outDir}
    COMMAND ${ORVANE_RSVG_CONVERT} -o ${png} ${svg}
    COMMAND $<TARGET_FILE:s16> encode --kind alpha ${png} ${out}
    DEPENDS ${svg} s16
    COMMENT "Picture ${stem}" VERBATIM)
  set(${outVar} ${out} PARENT_SCOPE)
endfunction()

# orvane_utf16_file(input output): a build step writing the UTF-8 text `input` as UTF-16 LE with a
# byte-order mark, through a temporary file so that a failed step leaves no half file.
function(orvane_utf16_file input output)
  get_filename_component(outDir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outDir}
    COMMAND sh -c "printf '\\377\\376' > \"$1.tmp\" && ${ORVANE_ICONV} -f UTF-8 -t UTF-16LE \"$0\" >> \"$1.tmp\" && mv \"$1.tmp\" \"$1\""
            ${input} ${output}
    DEPENDS ${input}
    COMMENT "UTF-16 text ${output}" VERBATIM)
endfunction()

# orvane_device_files(target SOURCE_DIR dir OUTPUT_DIR dir [UTF16 rel...] [EXCLUDE rel...]): a target
# that builds every source below SOURCE_DIR into the same place below OUTPUT_DIR:
#   name.svg -> name.s16 (rasterised, then converted by tools/s16 into device orientation)
#   the texts listed under UTF16 -> UTF-16 LE with a byte-order mark
#   other .txt, .ini and .CFG files -> copied unchanged
# Paths listed under EXCLUDE (relative to SOURCE_DIR; one ending in "/" names a whole folder) are
# left to the caller.
function(orvane_device_files target)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;OUTPUT_DIR" "UTF16;EXCLUDE" ${ARGN})
  set(outputs)
  file(GLOB_RECURSE pictures CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR} ${ARG_SOURCE_DIR}/*.svg)
  foreach(rel ${pictures})
    string(REGEX REPLACE "\\.svg$" "" stem ${rel})
    _orvane_svg_picture(${ARG_SOURCE_DIR}/${rel} ${stem} out PNG_DIR ${CMAKE_CURRENT_BINARY_DIR}/${target}-png
                        OUTPUT_DIR ${ARG_OUTPUT_DIR})
    list(APPEND outputs ${out})
  endforeach()
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR}
       ${ARG_SOURCE_DIR}/*.txt ${ARG_SOURCE_DIR}/*.ini ${ARG_SOURCE_DIR}/*.CFG)
  list(FILTER texts EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
  foreach(rel ${texts})
    set(skip FALSE)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      string(FIND "${rel}" "${excluded}" at)
      if(rel STREQUAL excluded OR (excluded MATCHES "/$" AND at EQUAL 0))
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    set(out ${ARG_OUTPUT_DIR}/${rel})
    if(rel IN_LIST ARG_UTF16)
      orvane_utf16_file(${ARG_SOURCE_DIR}/${rel} ${out})
    else()
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${ARG_SOURCE_DIR}/${rel} ${out}
        DEPENDS ${ARG_SOURCE_DIR}/${rel}
        COMMENT "Copy ${rel}" VERBATIM)
    endif()
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# orvane_fnm_font(output TTF file SIZE pixels): a build step compiling the TrueType font into the FNM
# font `output` at that line height, with tools/fnm.
function(orvane_fnm_font output)
  cmake_parse_arguments(ARG "" "TTF;SIZE" "" ${ARGN})
  get_filename_component(outDir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outDir}
    COMMAND $<TARGET_FILE:fnm> --size ${ARG_SIZE} ${ARG_TTF} ${output}
    DEPENDS ${ARG_TTF} fnm
    COMMENT "Font ${output}" VERBATIM)
endfunction()

# orvane_joined_config(output PARTS_DIR dir LABEL text): a build step joining every dir/*.ini, in
# byte-wise order of the file names, into the configuration file `output`, each part after the
# comment "; part <LABEL><file name>". The parts are globbed again at every build, so a part added
# or removed rebuilds the file as surely as a part changed.
function(orvane_joined_config output)
  cmake_parse_arguments(ARG "" "PARTS_DIR;LABEL" "" ${ARGN})
  file(GLOB parts CONFIGURE_DEPENDS ${ARG_PARTS_DIR}/*.ini)
  list(SORT parts COMPARE STRING)
  string(JOIN "|" partList ${parts})
  set(script ${PROJECT_SOURCE_DIR}/cmake/JoinConfigParts.cmake)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DPARTS=${partList} -DLABEL=${ARG_LABEL} -DOUTPUT=${output} -P ${script}
    DEPENDS ${parts} ${script}
    COMMENT "Configuration ${output} from its parts" VERBATIM)
endfunction()

# orvane_generated_pictures(target SCRIPT script [DEPENDS file...] OUTPUT_DIR dir): a target whose
# pictures a generator script draws: `script --list` names them (one a line, run when CMake
# configures, and again whenever the script or a file it DEPENDS on changes), `script DIR` writes
# every one as DIR/<name>.svg into the build tree, and each becomes OUTPUT_DIR/<name>.s16 like any
# SVG picture.
function(orvane_generated_pictures target)
  cmake_parse_arguments(ARG "" "SCRIPT;OUTPUT_DIR" "DEPENDS" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_SCRIPT} ${ARG_DEPENDS})
  # -B: no byte-code files next to the sources.
  execute_process(COMMAND ${ORVANE_PYTHON} -B ${ARG_SCRIPT} --list OUTPUT_VARIABLE listing
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARG_SCRIPT} --list failed")
  endif()
  string(STRIP "${listing}" listing)
  string(REPLACE "\n" ";" names "${listing}")
  set(svgDir ${CMAKE_CURRENT_BINARY_DIR}/${target}-svg)
  set(svgs)
  foreach(name IN LISTS names)
    list(APPEND svgs "${svgDir}/${name}.svg")
  endforeach()
  add_custom_command(OUTPUT ${svgs}
    COMMAND ${ORVANE_PYTHON} -B ${ARG_SCRIPT} ${svgDir}
    DEPENDS ${ARG_SCRIPT} ${ARG_DEPENDS}
    COMMENT "Drawing the pictures of ${target}" VERBATIM)
  set(outputs)
  foreach(name IN LISTS names)
    _orvane_svg_picture("${svgDir}/${name}.svg" "${name}" out PNG_DIR ${CMAKE_CURRENT_BINARY_DIR}/${target}-png
                        OUTPUT_DIR ${ARG_OUTPUT_DIR})
    list(APPEND outputs "${out}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
