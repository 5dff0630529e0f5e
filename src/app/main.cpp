// The composition root of the desktop program: the start-up sequence and nothing else.

#include "core/AppInfo.h"
#include "core/TCompany.h"
#include "core/TConfiger.h"
#include "core/TDisplaySettings.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "reports/TRep.h"
#include "ui/TApplication.h"
#include "ui/TCompanyInfoFrm.h"
#include "ui/TDBConfigFrm.h"
#include "ui/TMessageBoxMessenger.h"
#include "ui/MasterEditors.h"
#include "ui/TPasswordChangerFrm.h"
#include "ui/TPubFrm.h"
#include "ui/TReportWindows.h"
#include "ui/TSplashFrm.h"
#include "ui/TmainFrm.h"
#include "ui/TStockNotEnoughDlgFrm.h"
#include "ui/TWarePropFrm.h"
#include "ui/Tmallwm.h"

#include <QLocale>
#include <QTimer>
#include <memory>

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TradeBook"));
    QApplication::setApplicationDisplayName(AppInfo.Title);
    // Dates are shown and typed as yyyy-mm-dd through FormatDateTime and the date controls;
    // the locale gives the rest of Qt's texts in Chinese.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    TMessageBoxMessenger messenger;
    SetMessenger(&messenger);

    const QString folder = TConfiger::ProgramFolder();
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
        if (!TDBConfigFrm::ConnectDatabase(folder, CreateDefaultDatabase, splash.get())) return 1;
        RepairOpenedDatabase(Database);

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
        if (!mainFrm.Login(true, QApplication::arguments().mid(1))) return 1;

        mainFrm.show();
        QTimer::singleShot(0, &mainFrm, &TmainFrm::StartRoutine);
        return app.exec();
    } catch (...) {
        // Errors before the application handler exists end the program after the plain box.
        TApplication::ShowStandardError(std::current_exception());
        return 1;
    }
}
