// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <filesystem>

struct JetImportProgress;

class QLabel;
class QProgressBar;

// The small window shown while an old Access phone book is being converted,
// from the moment the conversion begins until it is over, with how far it
// has come. It cannot be closed: the conversion ends by itself, and quickly.
class ConversionWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ConversionWindow(const std::filesystem::path &book);

    void setProgress(const JetImportProgress &progress);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_count;
    QProgressBar *m_bar;
};
