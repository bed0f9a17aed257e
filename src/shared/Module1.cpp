// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/Module1.h"

namespace Module1 {

int EditMode = 0;
int EditIndex = 0;

} // namespace Module1
