#pragma once
// The one path from the core to the user: message boxes go through an IMessenger,
// which the user interface installs. Without one, messages are only written to the log.

#include <QString>

enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMsgResult { Ok, Cancel, Yes, No };

class IMessenger {
public:
    virtual ~IMessenger() = default;
    // Shows a modal box and returns the button pressed.
    virtual TMsgResult MessageBox(const QString& text, const QString& caption, TMsgIcon icon,
                                  TMsgButtons buttons) = 0;
};

// Installs the messenger (not owned); nullptr restores the logging default.
void SetMessenger(IMessenger* messenger);
IMessenger* Messenger();

TMsgResult MessageBox(const QString& text, const QString& caption = {}, TMsgIcon icon = TMsgIcon::None,
                      TMsgButtons buttons = TMsgButtons::Ok);

// Information box: "\r\n" + text + "\t", one OK button.
void ShowInfo(const QString& text);
// Warning box "\r您确定要删除 %s 吗?\t\t" with OK and Cancel; true when OK.
bool ConfirmDelete(const QString& name);
// Question box "\r" + text with Yes and No; true when Yes.
bool Confirm(const QString& text);
