// The composition root of the desktop program: the start-up sequence and nothing else.

#include "core/AppInfo.h"
#include "core/TCompany.h"
#include "core/TConfiger.h"
#include "core/TDisplaySettings.h"
#include "data/DatabaseCreator.h"
#include "finance/DemoCashSaver.h"
#include "finance/DemoFinanceSaver.h"
#include "reports/DefaultTemplates.h"
#include "reports/TRep.h"
#include "stock/DemoStockSaver.h"
#include "tools/SchemaUpgrade.h"
#include "trade/DemoTradeSaver.h"
#include "ui/shell/TApplication.h"
#include "ui/shell/TCompanyInfoFrm.h"
#include "ui/shell/TDBConfigFrm.h"
#include "ui/base/TMessageBoxMessenger.h"
#include "ui/masterdata/MasterEditors.h"
#include "ui/shell/TPasswordChangerFrm.h"
#include "ui/base/TPubFrm.h"
#include "ui/reports/TReportWindows.h"
#include "ui/shell/TSplashFrm.h"
#include "ui/shell/TmainFrm.h"
#include "ui/documents/TStockNotEnoughDlgFrm.h"
#include "ui/stock/TWarePropFrm.h"
#include "ui/shell/Tmallwm.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <memory>

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    // No display name: Qt would add it to every window title, the main window's included.
    QApplication::setApplicationName(QStringLiteral("TradeBook"));
    // Dates are shown and typed as yyyy-mm-dd through FormatDateTime and the date controls;
    // the locale and Qt's own translations give the rest of Qt's texts (file and print
    // dialogs, standard buttons) in Chinese.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    QTranslator qtTexts;
    if (qtTexts.load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    TMessageBoxMessenger messenger;
    SetMessenger(&messenger);

    const QString folder = TConfiger::ProgramFolder();
    QStringList arguments = QApplication::arguments().mid(1);
    // --connect opens the connection dialog before connecting, to move to another database on purpose.
    const bool askConnection = arguments.removeAll(QStringLiteral("--connect")) > 0;
    try {
        const TConfiger settings(folder);
        if (settings.IniExists()) {
            AppInfo.WebAddress = settings.PublishAddress;
            AppInfo.BuildText = QStringLiteral("(%1%2)").arg(AppInfo.BuildLabel, settings.PublishBuild);
        }

        auto splash = std::make_unique<TSplashFrm>(folder);
        splash->show();
        splash->SetHint(QStringLiteral("正在连接数据库,请稍候..."));
        AddCreationStep(InsertDefaultTemplates); // a new database comes with its print templates
        // The first start's demonstration firm is saved through the services, as tradebook-cli demo saves it.
        auto makeDefaultDatabase = [](const QString& file) {
            CreateDefaultDatabase(file, {.tradeWriter = SaveDemoTrade,
                                         .stockWriter = SaveDemoStockDocument,
                                         .settlementWriter = SaveDemoSettlement,
                                         .shouldWriter = SaveDemoShould,
                                         .cashWriter = SaveDemoCash,
                                         .bankTransferWriter = SaveDemoBankTransfer});
        };
        if (!TDBConfigFrm::ConnectDatabase(folder, makeDefaultDatabase, splash.get(), askConnection)) return 1;
        RepairOpenedDatabase(Database);
        splash->SetHint(QStringLiteral("正在检查数据库版本,请稍候..."));
        UpgradeSchema();

        splash->SetHint(QStringLiteral("正在创建公共对象,请稍候..."));
        Company.Load();
        LoadDisplaySettings();
        TPubFrm pubFrm;

        TCompanyInfoFrm::Install();
        TPasswordChangerFrm::Install();
        TStockNotEnoughDlgFrm::Install();
        TWarePropFrm::Install();
        InstallMasterEditors();
        TReportWindows reportWindows;
        SetReportWindows(&reportWindows);

        splash->SetHint(QStringLiteral("正在创建主程序,请稍候..."));
        Tmallwm mall;
        TmainFrm mainFrm(mall, folder);
        splash.reset();
        // Exactly three program arguments log in without the window (name, password, unused).
        if (!mainFrm.Login(true, arguments)) return 1;

        mainFrm.show();
        QTimer::singleShot(0, &mainFrm, &TmainFrm::StartRoutine);
        return app.exec();
    } catch (...) {
        // Errors before the application handler exists end the program after the plain box.
        TApplication::ShowStandardError(std::current_exception());
        return 1;
    }
}
