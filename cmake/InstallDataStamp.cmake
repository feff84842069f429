# Install step: the stamp of the installed device data (".data-stamp", a hash of every file's path and
# content), which the game compares with its copy in the player's folder to find an upgrade.
# ORVANE_DATA_DIR is the data's folder below the prefix.
set(data "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ORVANE_DATA_DIR}")
set(stamp "${data}/.data-stamp")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${data}" "${data}/*")
list(REMOVE_ITEM files ".data-stamp")
list(SORT files)
set(listing "")
foreach(file IN LISTS files)
  file(SHA256 "${data}/${file}" hash)
  string(APPEND listing "${hash} ${file}\n")
endforeach()
string(SHA256 version "${listing}")
message(STATUS "Installing: ${stamp}")
# Written beside and renamed, as every file the game's folder takes.
file(WRITE "${stamp}.tmp" "${version}\n")
file(RENAME "${stamp}.tmp" "${stamp}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${stamp}")
