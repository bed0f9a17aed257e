// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The edit state the File menu hands to the entry dialog.
namespace Module1 {

// 0: the entry dialog adds a contact; any other value: it modifies one.
extern int EditMode;
// The name list position of the contact being modified: an int, as the rows
// of the list are, so that it holds any position the list can show, however
// large the book.
extern int EditIndex;

} // namespace Module1
