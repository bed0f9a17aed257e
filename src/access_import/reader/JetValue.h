// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One value of a row of an Access table, as the reader takes it from the page
// the library has just read.

#include "access_import/reader/JetScan.h"

namespace jet {

// The value of column col in field, a field of a row of rowColumns columns
// that the library has just cracked on its current page. Throws ReadError
// when the stored bytes cannot be that column's value.
Value cellValue(const File &file, const MdbColumn *col, const MdbField &field, unsigned rowColumns);

// Text as the file keeps it, in UTF-8.
std::string text(const File &file, std::string_view stored);

} // namespace jet
