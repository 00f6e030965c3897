# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by the uninstall target: removes every file that the last `cmake --install` of this build
# folder listed in its install_manifest.txt. The score file is written by the game, not by the
# install, so it is not on that list and the player's scores stay; the program's folder goes
# only when nothing is left in it.
if(NOT EXISTS "${WIGGAN_MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${WIGGAN_MANIFEST} does not exist. It is written by "
                      "cmake --install from this build folder.")
endif()

file(STRINGS "${WIGGAN_MANIFEST}" installed)
set(program_dir "")
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
  if(file MATCHES "/lib/wiggan/wiggan$")
    get_filename_component(program_dir "${file}" DIRECTORY)
  endif()
endforeach()

if(program_dir AND IS_DIRECTORY "${program_dir}")
  file(GLOB left "${program_dir}/*")
  if(left)
    message(STATUS "Keeping ${program_dir}: it still holds ${left}")
  else()
    file(REMOVE_RECURSE "${program_dir}")
  endif()
endif()
