#include "startup/Startup.h"

#include "main_window/Form1.h"
#include "shared/MsgBox.h"
#include "startup/frmSplash.h"

#include <QApplication>

#include <memory>

int orlavinMain(int argc, char *argv[])
{
    // The pictures are compiled into this static library; without a reference
    // the linker leaves them out of the program.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(AppTitle));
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
