#pragma once
// The user interface's message boxes: IMessenger over QMessageBox with Chinese button captions.
// The program block installs one at start (SetMessenger).

#include "core/Messages.h"

class TMessageBoxMessenger : public IMessenger {
public:
    // Modal over the active window. An empty caption shows the program's title.
    TMsgResult MessageBox(const QString& text, const QString& caption, TMsgIcon icon, TMsgButtons buttons) override;

    // The text as a Qt box shows it: the "\r\n" and tab spacing of the program's messages is
    // meant for the Windows box; here line breaks become "\n" and the outer spacing goes.
    static QString DisplayText(const QString& text);
};
