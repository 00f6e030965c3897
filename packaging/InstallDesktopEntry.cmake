# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs at install time, when the prefix given to `cmake --install` is known: points the desktop
# entry at the launcher under that prefix and installs it. Expects WIGGAN_DESKTOP_TEMPLATE,
# WIGGAN_DESKTOP_STAGE (a file in the build tree), WIGGAN_LAUNCHER_DIR and WIGGAN_DESKTOP_DIR
# (both relative to the prefix).
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
cmake_path(SET launcher NORMALIZE "${prefix}/${WIGGAN_LAUNCHER_DIR}/wiggan")

# A plain path goes in as it is. Any other is quoted; the escapes inside the quotes are written
# once more for the string escapes of the file, so a backslash takes four.
if(launcher MATCHES "^[A-Za-z0-9_./+,:@=-]+$")
  set(WIGGAN_DESKTOP_EXEC "${launcher}")
else()
  set(quoted "${launcher}")
  string(REPLACE "\\" "\\\\\\\\" quoted "${quoted}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(WIGGAN_DESKTOP_EXEC "\"${quoted}\"")
endif()

configure_file("${WIGGAN_DESKTOP_TEMPLATE}" "${WIGGAN_DESKTOP_STAGE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${WIGGAN_DESKTOP_DIR}" TYPE FILE
     FILES "${WIGGAN_DESKTOP_STAGE}")
