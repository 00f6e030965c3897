// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own connection to the X server and the few requests the windows and the tests share.
// Built only where libxcb is found; include it only from code that links it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace wiggan::x11 {

// The connection Qt's X11 platform opened, or nullptr on any other platform or before the
// application exists. Qt owns it: never disconnect it.
xcb_connection_t* connection();

// Interned if the server does not know it yet; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

// Empty when the property is missing or of another type or format.
std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t name, xcb_atom_t type);

} // namespace wiggan::x11
