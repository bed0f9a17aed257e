// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;
class StoreError;

// Tells the user, in a box over window, why the phone book refused. When what
// the windows show no longer matches the book, listOutdated is called first,
// to bring the list up to date.
void storeFailed(QWidget *window, const StoreError &error, const std::function<void()> &listOutdated);
