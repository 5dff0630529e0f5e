#pragma once
// The program's data module: it carries the application error handler. While it exists,
// every error that reaches the event loop is offered to the user as a yes/no box; yes opens
// the problem report with the message and the error's class.

#include <QObject>
#include <exception>
#include <functional>

class TPubFrm : public QObject {
    Q_OBJECT
public:
    // Installs itself as the application's error handler; the destructor removes it.
    explicit TPubFrm(QObject* parent = nullptr);
    ~TPubFrm() override;

    // Shows the error (nothing for the silent abort).
    void ApplicationException(std::exception_ptr error);

    // The box text for a message.
    static QString ErrorText(const QString& message);
    // The class name of the error object ("EDatabaseError", "std::out_of_range"...).
    static QString ErrorClassName(std::exception_ptr error);

    // Opens the problem report; replaced in tests.
    using ReportOpener = std::function<void(const QString& message, const QString& className, const QString& detail)>;
    void SetReportOpener(ReportOpener opener) { m_openReport = std::move(opener); }

private:
    ReportOpener m_openReport;
};
