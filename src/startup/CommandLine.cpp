// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CommandLine.h"

#include "shared/MsgBox.h"
#include "shared/Translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int answerCommandLine(int argc, char *argv[])
{
    // A core application is all the parser needs: it opens no display and
    // starts no thread, and the program ends before it would make its own.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(AppTitle));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORLAVIN_VERSION));
    const QStringList arguments = QCoreApplication::arguments();
    const Translations translations;

    QCommandLineParser parser;
    parser.setApplicationDescription(
        //: The program's description in its --help; the line break keeps it narrow.
        QCoreApplication::translate("CommandLine", "A small telephone directory for the desktop. It keeps its phone "
                                                   "book,\nPhone.mdb, in the folder it is started in."));
    // "-platform" and the like read as one unknown option, not as letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all lists Qt's generic options, and the
    // program takes none of them.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();

    QString refusal;
    if (!parser.parse(arguments))
        refusal = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        refusal = QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                      .arg(parser.positionalArguments().constFirst());
    else if (parser.optionNames().isEmpty()) // nothing but "--"
        refusal = QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.").arg(arguments.at(1));
    if (!refusal.isEmpty()) {
        //: %1 is the program as it was started, %2 what was wrong with its arguments.
        std::fputs(qPrintable(QCoreApplication::translate("CommandLine",
                                                          "%1: %2\nTry '%1 --help' for more information.\n")
                                  .arg(arguments.constFirst(), refusal)),
                   stderr);
        return 2;
    }
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp();
}
