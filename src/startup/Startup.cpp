#include "startup/Startup.h"

#include "main_window/DetailsPane.h"
#include "main_window/Form1.h"
#include "shared/MsgBox.h"
#include "startup/CommandLine.h"
// The Access conversion is not built for Windows yet.
#ifdef ORLAVIN_ACCESS_IMPORT
#include "access_import/JetImport.h"
#endif
#include "startup/frmSplash.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>

#include <memory>
#include <optional>
#include <string>

namespace {

// A plain widget of the dialog window type, as the entry dialog is, would be
// presented by Qt's accessibility as an anonymous panel: screen readers are
// told it is a dialog.
QAccessibleInterface *dialogWindow(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->isWindow() && widget->windowType() == Qt::Dialog && !qobject_cast<QDialog *>(widget))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    return nullptr;
}

} // namespace

int orlavinMain(int argc, char *argv[])
{
    if (argc > 1)
        return answerCommandLine(argc, argv);

#ifdef ORLAVIN_ACCESS_IMPORT
    // A phone book in the old Access format becomes one of ours first; this
    // runs before QApplication, while the program has no other thread.
    std::optional<JetImportReport> imported;
    std::optional<std::string> importFailure;
    try {
        imported = convertJetPhoneBook(Recordset::FileName);
    } catch (const StoreError &error) {
        importFailure = error.what();
    }
#endif

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(AppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orlavin.Orlavin"));
    QAccessible::installFactory(dialogWindow);
    QAccessible::installFactory(accessibleDetailsPane);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orlavin/icon.png")));

#ifdef ORLAVIN_ACCESS_IMPORT
    if (importFailure || imported) {
        MsgBox(nullptr, QString::fromStdString(importFailure ? *importFailure : imported->message()));
        if (importFailure)
            return 1;
    }
#endif

    std::unique_ptr<Form1> form1;
    try {
        form1 = std::make_unique<Form1>();
    } catch (const StoreError &error) {
        MsgBox(nullptr, QString::fromStdString(error.what()));
        return 1;
    }
    (new frmSplash(form1.get()))->Load();
    return QApplication::exec();
}
