/*
 * Catches every exception that escapes event delivery in notify and passes it to HandleException.
 * EAbort is dropped there, any other error goes to the installed handler, and the standard box is
 * used when no handler is set or the handler throws.
 */
#include "ui/shell/TApplication.h"

#include "core/AppInfo.h"
#include "core/Errors.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

TApplication::ExceptionHandler& Handler() {
    static TApplication::ExceptionHandler handler;
    return handler;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
    }
    // An event whose delivery threw is reported as not handled.
    return false;
}

void TApplication::SetExceptionHandler(ExceptionHandler handler) { Handler() = std::move(handler); }

void TApplication::HandleException(std::exception_ptr error) {
    try {
        // Rethrows only to test the type: EAbort ends here, and every other type falls through.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    if (Handler()) {
        try {
            Handler()(error);
            return;
        } catch (...) {
            // A handler that fails itself falls back to the plain box below.
        }
    }
    ShowStandardError(error);
}

void TApplication::ShowStandardError(std::exception_ptr error) {
    QMessageBox box(QMessageBox::Critical, AppInfo.Title, ErrorMessage(error), QMessageBox::Ok);
    // The OK button's text is replaced with the program's own caption.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

QString TApplication::ErrorMessage(std::exception_ptr error) {
    try {
        // The program's Exception gives its user message; a std::exception gives what() decoded
        // from the local 8-bit encoding; anything else gives a fixed text.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}
