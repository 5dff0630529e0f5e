#pragma once
// Program-wide menu actions that belong to no window: the read-me files, the about box, the
// publisher's web site and mail, and the desktop's own text editor and calculator.

#include <QString>
#include <QStringList>

class TProject {
public:
    TProject() = delete;
    // Opens readme.txt / whatsnew.txt of the program folder with the desktop's viewer.
    static void ShowReadme();
    static void ShowWhatsNew();
    // The program's title, version and build in an information box.
    static void ShowAbout();
    static void OpenWebSite();
    static void SendMail();
    // Start the desktop's text editor / calculator; a box says so when none is installed.
    static void Notepad();
    static void Calculator();
    // The first of the programs that is installed; empty when none is.
    static QString FindProgram(const QStringList& candidates);
};
