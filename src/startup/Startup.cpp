#include "startup/Startup.h"

#include "main_window/Form1.h"
#include "shared/MsgBox.h"
#include "startup/frmSplash.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>

#include <memory>

namespace {

// The entry dialog and the About box are plain widgets of the dialog window
// type, which Qt's accessibility would present as anonymous panels: screen
// readers are told they are dialogs.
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
    // The pictures are compiled into this static library; without a reference
    // the linker leaves them out of the program.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(AppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orlavin.Orlavin"));
    QAccessible::installFactory(dialogWindow);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orlavin/icon.png")));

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
