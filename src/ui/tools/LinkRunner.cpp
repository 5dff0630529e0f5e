/*
 * Sends one tools-menu link to the browser, to a detached process or to the desktop's file
 * handler, and returns whether that step was accepted.
 */
#include "ui/tools/LinkRunner.h"

#include "core/Messages.h"
#include "tools/TLink.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

bool RunLink(const TLink& link) {
    if (link.IsWebLink()) {
        const QUrl address = link.WebAddress();
        if (!address.isValid()) {
            ShowInfo(QStringLiteral("只能打开以 http:// 或 https:// 开头的网址: ") + link.lpParameters);
            return false;
        }
        return QDesktopServices::openUrl(address);
    }
    const QFileInfo file(link.lpFile);
    // A file starts as a process only when it exists and is executable; a folder or a document
    // falls through to the desktop's default handler.
    if (file.isFile() && file.isExecutable()) return QProcess::startDetached(file.absoluteFilePath(), link.Arguments());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
