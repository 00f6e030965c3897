# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs at install time, before any file is put in place: adds to WIGGAN_INSTALL_FOLDERS_LIST
# every folder that the install is about to create, each of WIGGAN_INSTALL_FOLDERS (relative
# to the prefix, or absolute) and those of their parents that are missing too. The uninstall
# target removes them again when they are empty. A second install over the first adds nothing,
# and the list it had is kept.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(created "")
if(EXISTS "${WIGGAN_INSTALL_FOLDERS_LIST}")
  file(STRINGS "${WIGGAN_INSTALL_FOLDERS_LIST}" created)
endif()
foreach(folder IN LISTS WIGGAN_INSTALL_FOLDERS)
  if(IS_ABSOLUTE "${folder}")
    cmake_path(SET path NORMALIZE "$ENV{DESTDIR}${folder}")
  else()
    cmake_path(SET path NORMALIZE "$ENV{DESTDIR}${prefix}/${folder}")
  endif()
  string(REGEX REPLACE "/+$" "" path "${path}")
  while(path AND NOT IS_DIRECTORY "${path}")
    list(APPEND created "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
list(JOIN created "\n" text)
if(created)
  file(WRITE "${WIGGAN_INSTALL_FOLDERS_LIST}" "${text}\n")
endif()
