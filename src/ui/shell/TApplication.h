#pragma once
// The application object: no exception crosses the event loop. An error that reaches it goes
// to the installed handler (TPubFrm); before one exists, to the standard error box. The
// silent abort (EAbort) is never shown.

#include <QApplication>
#include <exception>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    using ExceptionHandler = std::function<void(std::exception_ptr)>;
    // Installs the handler of errors that reach the event loop; an empty one restores the box.
    static void SetExceptionHandler(ExceptionHandler handler);
    // Passes the error to the installed handler, or shows it in the standard error box.
    static void HandleException(std::exception_ptr error);
    // The standard error box: the error's message with an OK button.
    static void ShowStandardError(std::exception_ptr error);
    // The message of any error (the user text of the program's own errors).
    static QString ErrorMessage(std::exception_ptr error);
};
