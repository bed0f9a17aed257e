// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_dialog/StoreFailed.h"

#include "shared/MsgBox.h"
#include "shared/Translation.h"
#include "store/Recordset.h"

// Shows a store error as a translated message box, after checking its dynamic type to see whether
// the caller's list needs refreshing.
void storeFailed(QWidget *window, const StoreError &error, const std::function<void()> &listOutdated)
{
    if (dynamic_cast<const Recordset::ChangedElsewhere *>(&error))
        listOutdated();
    MsgBox(window, QString::fromStdString(error.text().render(translated)));
}
