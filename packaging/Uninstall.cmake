# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by the uninstall target: removes every file that the last `cmake --install` of this build
# folder listed in its install_manifest.txt. The score file is written by the game, not by the
# install, so it is not on that list and the player's scores stay. Then removes the folders
# listed in WIGGAN_INSTALL_FOLDERS_LIST (written by NoteNewFolders.cmake) that are empty.
if(NOT EXISTS "${WIGGAN_MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${WIGGAN_MANIFEST} does not exist. It is written by "
                      "cmake --install from this build folder.")
endif()

file(STRINGS "${WIGGAN_MANIFEST}" installed)
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()

# The folders that the installs created, as they noted them, the deepest first; one that still
# holds anything, such as the scores, stays with its parents.
if(EXISTS "${WIGGAN_INSTALL_FOLDERS_LIST}")
  file(STRINGS "${WIGGAN_INSTALL_FOLDERS_LIST}" folders)
  list(SORT folders ORDER DESCENDING)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
      continue()
    endif()
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(left)
      message(STATUS "Keeping ${folder}: it still holds ${left}")
    else()
      message(STATUS "Removing the folder ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endforeach()
  file(REMOVE "${WIGGAN_INSTALL_FOLDERS_LIST}")
endif()
