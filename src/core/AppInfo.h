#pragma once
// The program-wide texts and fixed settings: set once by the program block before any window
// exists, read everywhere else.

#include <QString>

struct TAppInfo {
    QString Title = QStringLiteral("TradeBook 进销存");
    QString HelpFile = QStringLiteral("tradebook.chm");
    // Edition and version, shown in the main window and its caption.
    QString VersionText = QStringLiteral("TradeBook 外贸版 0.1");
    QString BuildLabel = QStringLiteral("Build 2026.12");
    // The build label, extended with the installer's suffix when cfg.ini has one.
    QString BuildText = QStringLiteral("Build 2026.12");
    // The publisher's web address (the main window's title picture and web-site menu entry).
    QString WebAddress;
    // The default database is this stem + ".db" in the program's folder.
    QString DefaultDatabaseStem = QStringLiteral("tradebook32");
};

extern TAppInfo AppInfo;

// The ten-letter key of TConfiger::Scramble. Every letter's code is not a multiple of ten,
// so every character of a scrambled text differs from the clear one.
inline constexpr char16_t ScrambleKey[] = u"MarketGoal";
