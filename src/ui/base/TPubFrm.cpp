/*
 * Turns an error that reaches the application's handler into a yes/no error box and, on yes, into
 * a problem report. The constructor registers ApplicationException with TApplication and sets a
 * default report opener that runs TProblemReportFrm modally over the active window. The destructor
 * clears the handler, so the lambda holding this is not left registered. ApplicationException
 * rethrows the stored error to sort it, and ErrorClassName rethrows it again to read the dynamic
 * type of a std::exception.
 */
#include "ui/base/TPubFrm.h"

#include "ui/shell/TApplication.h"
#include "ui/shell/TProblemReportFrm.h"
#include "core/Errors.h"
#include "core/Messages.h"

#include <QApplication>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace {

QString Demangled(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle mallocs its result, hence std::free. A failed demangle, or a toolchain
    // without cxxabi.h, returns the raw typeid name.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        const QString out = QString::fromLatin1(name);
        std::free(name);
        return out;
    }
#endif
    return QString::fromLatin1(type.name());
}

} // namespace

TPubFrm::TPubFrm(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("PubFrm"));
    m_openReport = [](const QString& message, const QString& className, const QString& detail) {
        TProblemReportFrm report(message, className, detail, QApplication::activeWindow());
        report.exec();
    };
    TApplication::SetExceptionHandler([this](std::exception_ptr error) { ApplicationException(error); });
}

TPubFrm::~TPubFrm() { TApplication::SetExceptionHandler({}); }

QString TPubFrm::ErrorText(const QString& message) {
    return QStringLiteral("\r\n非常抱歉,系统遇到如下异常:\r\n\r\n") + message +
           QStringLiteral("\r\n\r\n请参考相关异常说明,如果有必要点击\"是\"将此问题发送到我们的网站上!");
}

QString TPubFrm::ErrorClassName(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Demangled(typeid(e));
    } catch (...) {
        return QStringLiteral("未知类型");
    }
}

void TPubFrm::ApplicationException(std::exception_ptr error) {
    QString detail;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        detail = e.Detail();
    } catch (...) {
    }
    const QString message = TApplication::ErrorMessage(error);
    // The report opens only on Yes, and only while an opener is set.
    if (MessageBox(ErrorText(message), {}, TMsgIcon::Error, TMsgButtons::YesNo) == TMsgResult::Yes && m_openReport)
        m_openReport(message, ErrorClassName(error), detail);
}
