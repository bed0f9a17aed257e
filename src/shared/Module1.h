#pragma once

// The edit state the File menu hands to the entry dialog.
namespace Module1 {

// 0: the entry dialog adds a contact; any other value: it modifies one.
extern int EditMode;
// The name list position of the contact being modified. Wider than the
// original 16 bits, so that any position of a large book fits.
extern int EditIndex;

} // namespace Module1
