# cmake -DSOURCE=file -DTARGET=file -P CopyIfMissing.cmake: copies SOURCE to TARGET only when TARGET
# does not exist yet (through a temporary file, so a failed copy leaves no half file).
if(NOT EXISTS "${TARGET}")
  get_filename_component(dir "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SOURCE}" "${TARGET}.tmp")
  file(RENAME "${TARGET}.tmp" "${TARGET}")
endif()
