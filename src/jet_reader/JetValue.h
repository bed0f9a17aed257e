#pragma once

// One value of a row of an Access table, as the reader in JetRead.cpp takes
// it from the page the library has just read.

#include "access_import/JetRead.h"

// glib.h must come before mdbtools.h in C++.
#include <glib.h>
#include <mdbtools.h>

namespace jet {

// Throws the ReadError of a file that cannot be read as it stands.
[[noreturn]] inline void damaged()
{
    throw ReadError{ReadProblem::Damaged};
}

// The value of column col in field, a field of the row the library has just
// cracked on its current page. Throws ReadError when the stored bytes cannot
// be that column's value.
Value cellValue(MdbHandle *mdb, const MdbColumn *col, const MdbField &field);

} // namespace jet
